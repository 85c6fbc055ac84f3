// The server engine's trust in a table, as the folders' engine has in a file: on
// its first open a table must be exactly what server-setup makes for its layout
// (its columns, its keys, nothing that acts on its rows: no trigger, rule or
// row policy, no other constraint, nothing else in the office's schema), and the
// role must hold the rights the program uses. What exists is read from the
// catalogues that show every object whatever the role may use (pg_class,
// pg_namespace, pg_attribute...); the rights are asked apart.
#include <QSet>
#include <QStringList>

#include "records/storage_pg.h"
#include "records/storage_pg_sql.h"
#include "records/storage_sql.h"

namespace t4e {

namespace {
Status refused(const QString& physical, const QString& why) {
  return fileStatus(msg::AccessError, physical, why);
}

bool truth(const PGresult* r, int row, int col) { return QByteArray(PQgetvalue(r, row, col)) == "t"; }
QString text(const PGresult* r, int row, int col) { return QString::fromUtf8(PQgetvalue(r, row, col)); }

const char* kindName(const QByteArray& kind) {
  if (kind == "v") return "view";
  if (kind == "m") return "materialized view";
  if (kind == "f") return "foreign table";
  if (kind == "p") return "partitioned table";
  if (kind == "S") return "sequence";
  return "table";
}
}  // namespace

Status PgSession::checkTableShape(PgConnection& c, const QString& bare, const RecordLayout& layout,
                                  const QString& physical, bool readOnly) {
  const QByteArray schema = c.location.schema.toUtf8(), table = bare.toUtf8();
  const QString name = c.location.schema + "." + bare;
  const QString setUp = "; set the location up with: t4e-cli server-setup " + c.location.text();
  Status error;
  auto query = [&](const char* sql, const std::vector<QByteArray>& params) {
    return runOn(c, QString::fromLatin1(sql), params, msg::AccessError, physical, &error);
  };

  // What the schema holds: the table, and anything the program does not define.
  PgResult rel = query(kSchemaObjectsSql, {schema, table});
  if (!rel) return error;
  if (!truth(rel.get(), 0, 4))
    return refused(physical, "the schema " + c.location.schema + " does not exist on the server" + setUp);
  QByteArray oid;
  for (int i = 0; i < PQntuples(rel.get()); ++i) {
    if (PQgetisnull(rel.get(), i, 0)) continue;
    const QString relName = text(rel.get(), i, 1);
    const QByteArray kind = PQgetvalue(rel.get(), i, 2);
    if (relName == bare && kind == "r") {
      oid = PQgetvalue(rel.get(), i, 0);
      if (truth(rel.get(), i, 3))
        return refused(physical, "the table " + name + " has row security turned on, which the program does not define");
      continue;
    }
    if (relName == bare || !officeTableName(relName) || kind != "r")
      return refused(physical, "the schema " + c.location.schema + " holds the " + kindName(kind) + " " +
                                   relName + ", which the program does not define");
  }
  if (oid.isEmpty()) return refused(physical, "the table " + name + " is missing" + setUp);

  // The rights, apart: a role that may connect but not use the table is told
  // which grant it lacks, naming the role that holds the office's rights (the
  // one server-setup made, whatever its name; SCHEMA_station when none does).
  PgResult rights = query(
      "SELECT current_user, has_schema_privilege($1::text, 'USAGE'), has_table_privilege($2::oid, 'SELECT'), "
      "has_table_privilege($2::oid, 'INSERT'), has_table_privilege($2::oid, 'UPDATE'), "
      "has_table_privilege($2::oid, 'DELETE'), "
      "coalesce((SELECT r.rolname::text FROM pg_roles r WHERE NOT r.rolcanlogin AND r.rolname !~ '^pg_' "
      "AND has_schema_privilege(r.oid, $1::text, 'USAGE') AND has_table_privilege(r.oid, $2::oid, 'SELECT') "
      "AND has_table_privilege(r.oid, $2::oid, 'INSERT') AND has_table_privilege(r.oid, $2::oid, 'UPDATE') "
      "AND has_table_privilege(r.oid, $2::oid, 'DELETE') "
      "ORDER BY r.rolname = $1::text || '_station' DESC, r.rolname LIMIT 1), $1::text || '_station')",
      {schema, oid});
  if (!rights) return error;
  QStringList missing;
  const char* what[] = {"use the schema", "read", "add", "change", "delete"};
  for (int i = 0; i < (readOnly ? 2 : 5); ++i)
    if (!truth(rights.get(), 0, 1 + i)) missing << what[i];
  if (!missing.isEmpty()) {
    const QString role = text(rights.get(), 0, 0);
    Status s = fileStatus(msg::AccessDenied, physical,
                          "the role " + role + " may connect but not use the table " + name + " (it may not " +
                              missing.join(", ") + "): give it the office's rights with: grant " +
                              text(rights.get(), 0, 6) + " to " + role);
    return s;
  }

  // Columns: exactly the layout's, of its types, texts compared by code point.
  const PgLayoutSql& sql = pgSqlFor(layout);
  PgResult cols = query(
      "SELECT a.attname, format_type(a.atttypid, a.atttypmod), coalesce(co.collname, ''), "
      "a.attgenerated <> '' FROM pg_attribute a LEFT JOIN pg_collation co ON co.oid = a.attcollation "
      "WHERE a.attrelid = $1::oid AND a.attnum > 0 AND NOT a.attisdropped",
      {oid});
  if (!cols) return error;
  QHash<QString, int> found;
  for (int i = 0; i < PQntuples(cols.get()); ++i) found.insert(text(cols.get(), i, 0), i);
  const QString damaged = "the table " + name + " is damaged: ";
  for (const auto& [column, type] : sql.columnTypes) {
    const auto at = found.find(column);
    if (at == found.end()) return refused(physical, damaged + "the column " + column + " is missing" + setUp);
    const QString actual = text(cols.get(), *at, 1);
    if (actual != type) return refused(physical, damaged + "the column " + column + " is " + actual + ", not " + type);
    if (type == "text" && text(cols.get(), *at, 2) != "C")
      return refused(physical, damaged + "the column " + column + " does not compare by code point (collation \"C\")");
    if (truth(cols.get(), *at, 3)) return refused(physical, damaged + "the column " + column + " is computed");
    found.erase(at);
  }
  if (!found.isEmpty())
    return refused(physical, "the table " + name + " holds the column " + found.keys().front() +
                                 ", which the program does not define");

  // Nothing that acts on its rows: triggers, rules, row policies, constraints
  // other than its keys.
  PgResult acting = query(
      "SELECT 'trigger', tgname::text FROM pg_trigger WHERE tgrelid = $1::oid AND NOT tgisinternal "
      "UNION ALL SELECT 'rule', rulename::text FROM pg_rules WHERE schemaname = $2 AND tablename = $3 "
      "UNION ALL SELECT 'row policy', polname::text FROM pg_policy WHERE polrelid = $1::oid "
      "UNION ALL SELECT 'constraint', conname::text FROM pg_constraint WHERE conrelid = $1::oid "
      "AND contype NOT IN ('p', 'u', 'n') "
      "UNION ALL SELECT 'parent table', inhparent::regclass::text FROM pg_inherits WHERE inhrelid = $1::oid "
      "UNION ALL SELECT 'inheriting table', inhrelid::regclass::text FROM pg_inherits WHERE inhparent = $1::oid",
      {oid, schema, table});
  if (!acting) return error;
  if (PQntuples(acting.get()) > 0)
    return refused(physical, "the table " + name + " carries the " + text(acting.get(), 0, 0) + " " +
                                 text(acting.get(), 0, 1) + ", which the program does not define");

  // Keys: the primary key on the row's identity and one index per other key of
  // the layout, on its columns, unique when the key is; no other index.
  PgResult idx = query(
      "SELECT i.relname, x.indisprimary, x.indisunique, x.indexprs IS NULL AND x.indpred IS NULL AND x.indisvalid, "
      "(SELECT string_agg(a.attname, ',' ORDER BY k.n) FROM unnest(x.indkey::int2[]) WITH ORDINALITY k(attnum, n) "
      " JOIN pg_attribute a ON a.attrelid = x.indrelid AND a.attnum = k.attnum) "
      "FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid WHERE x.indrelid = $1::oid",
      {oid});
  if (!idx) return error;
  const QString rowId = sql.rowId.mid(1, sql.rowId.size() - 2);
  bool primary = false;
  QSet<int> keys;
  for (int i = 0; i < PQntuples(idx.get()); ++i) {
    const QString index = text(idx.get(), i, 0);
    const bool plain = truth(idx.get(), i, 3);
    const QString columns = text(idx.get(), i, 4);
    if (truth(idx.get(), i, 1)) {
      if (!plain || columns != rowId)
        return refused(physical, "the primary key of " + name + " is not on " + rowId);
      primary = true;
      continue;
    }
    const int k = int(sql.indexNames.indexOf("%1_" + index.mid(bare.size() + 1)));
    const bool ours = index.startsWith(bare + "_") && k >= 0;
    if (!ours)
      return refused(physical, "the table " + name + " carries the index " + index + ", which the program does not define");
    if (!plain || columns != sql.indexColumns[k] || truth(idx.get(), i, 2) != sql.indexUnique[size_t(k)])
      return fileStatus(msg::InvalidKey, physical,
                        "the key " + sql.indexKeys[k] + " of " + name + " is not the program's (index " + index + ")");
    keys << k;
  }
  if (!primary)
    return fileStatus(msg::InvalidKey, physical, "the primary key of " + name + " is missing" + setUp);
  for (int k = 0; k < sql.indexNames.size(); ++k)
    if (!keys.contains(k))
      return fileStatus(msg::InvalidKey, physical, "the key " + sql.indexKeys[k] + " is missing" + setUp);
  return {};
}

}  // namespace t4e
