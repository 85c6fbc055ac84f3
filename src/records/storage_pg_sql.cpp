/*
 * Builds the PostgreSQL statement texts for a record layout and turns records and key values into
 * the parameters those statements take. makeSql derives the texts, pgSqlFor keeps them per layout,
 * and recordParams, appendCopyLine and keyParam supply the values. They share one contract, the
 * column order: the fields in layout order, then the sort keys. A change to that order in makeSql
 * needs the same change in recordParams, or values land in the wrong columns. The texts keep %1
 * where the table name goes, and the user of a text fills it in.
 */
#include "records/storage_pg_sql.h"

#include <QMutex>
#include <algorithm>
#include <map>

#include "records/key_repair.h"
#include "records/pg_location.h"
#include "records/records.h"

namespace t4e {

// The one-row subquery on the left of both joins keeps a row in the result even when the schema
// does not exist, so the last column can say false. The conditions on kind and dependency stand in
// the join, not in a WHERE, for the same reason: there they would drop that row.
const char* const kSchemaObjectsSql =
    "SELECT c.oid, c.relname, c.relkind, c.relrowsecurity, n.oid IS NOT NULL "
    "FROM (SELECT 1) one LEFT JOIN pg_namespace n ON n.nspname = $1 "
    "LEFT JOIN pg_class c ON c.relnamespace = n.oid AND c.relkind IN ('r', 'p', 'v', 'm', 'f', 'S') "
    "AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.objid = c.oid AND d.deptype IN ('a', 'i')) "
    "ORDER BY c.relname = $2 DESC, c.relname";

// The names are compared as serverTableName() gives them, letter case included, so a table counts
// only under the exact name its file would get.
bool officeTableName(const QString& name) {
  for (const char* f : {kPayerFileName, kEmployeeFileName, kImportMarkFileName, kPayer2011FileName, kEmployee2011FileName})
    if (name == serverTableName(QLatin1String(f))) return true;
  return false;
}

// A quote within the name is doubled, as SQL asks: a"b becomes "a""b".
QString pgQuoted(const QString& name) {
  QString n = name;
  return '"' + n.replace('"', "\"\"") + '"';
}

namespace {

// The type words here must agree with those makeSql puts in columnTypes for the same field.
QString sqlType(const FieldDesc& f) {
  switch (f.type) {
    case FieldType::Text: return "text COLLATE \"C\" NOT NULL DEFAULT ''";
    case FieldType::Decimal: return "bigint NOT NULL DEFAULT 0";
    default: return "integer NOT NULL DEFAULT 0";
  }
}

// Takes what follows the first colon, in lower case: "X:ByName" gives "byname". A name without a
// colon gives an empty text.
QString keyBaseName(const KeyDesc& k) {
  return QString::fromLatin1(k.name).section(':', 1).toLower();
}

// Columns are gathered first, since the table, the indexes and the statements are all put together
// from the same lists.
PgLayoutSql makeSql(const RecordLayout& l) {
  PgLayoutSql s;
  const int pk = l.primaryKey();
  // A primary key is taken to be one field: its first field alone identifies the row.
  s.rowIdField = pk >= 0 ? l.keys[pk].fields[0] : -1;
  QStringList defs;
  for (size_t i = 0; i < l.fields.size(); ++i) {
    const FieldDesc& f = l.fields[i];
    const QString c = pgQuoted(f.column().toLower());
    s.columns << c;
    s.sortColumns << c;
    defs << c + " " + sqlType(f);
    s.columnTypes.emplace_back(f.column().toLower(), f.isText() ? "text"
                                                     : f.type == FieldType::Decimal ? "bigint" : "integer");
  }
  // A second pass, so that the sort-key columns follow all the fields. sortColumns stays indexed
  // by field: with fields a, b, c where b folds case, it holds "a", "b_sortkey", "c".
  for (size_t i = 0; i < l.fields.size(); ++i) {
    if (!l.foldsCase(int(i))) continue;
    s.sortKeyFields.push_back(int(i));
    const QString c = pgQuoted(l.fields[i].column().toLower() + "_sortkey");
    s.sortColumns[int(i)] = c;
    defs << c + " text COLLATE \"C\" NOT NULL DEFAULT ''";
    s.columnTypes.emplace_back(l.fields[i].column().toLower() + "_sortkey", "text");
  }
  // No insert names this column, so a new row starts at version 0 and each update adds one.
  defs << "\"_ver\" bigint NOT NULL DEFAULT 0";
  s.columnTypes.emplace_back("_ver", "bigint");
  if (s.rowIdField >= 0) {
    s.rowId = s.columns[s.rowIdField];
    defs << "PRIMARY KEY (" + s.rowId + ")";
  } else {
    // The server numbers these rows itself. GENERATED ALWAYS refuses an ordinary insert that gives
    // a value, so the column stays out of the insert lists.
    s.rowId = "\"_row\"";
    defs << "\"_row\" bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY";
    s.columnTypes.emplace_back("_row", "bigint");
  }
  s.createTable = "CREATE TABLE IF NOT EXISTS %1 (" + defs.join(", ") + ")";
  for (const KeyDesc& k : l.keys) {
    if (k.primary) continue;
    QStringList cols, bare;
    for (int f : k.fields) {
      cols << s.sortColumns[f];
      // Cuts off the surrounding quotes.
      bare << s.sortColumns[f].mid(1, s.sortColumns[f].size() - 2);
    }
    s.indexColumns << bare.join(',');
    s.indexUnique.push_back(k.unique);
    s.indexNames << "%1_" + keyBaseName(k);
    s.indexKeys << QString::fromLatin1(k.name);
    // "%2" and "%1" are passed as values so that they remain in the text for a later fill. The
    // arg() with several values replaces them in one pass and does not touch the markers it has
    // just put in.
    s.createIndexes << QString("CREATE %1INDEX IF NOT EXISTS \"%2_%3\" ON %4 (%5)")
                           .arg(k.unique ? "UNIQUE " : "", "%2", keyBaseName(k), "%1",
                                cols.join(", "));
  }
  s.selectList = s.rowId + ", \"_ver\", " + s.columns.join(", ");
  // A number taken by another station at the same time clashes on every unique
  // key that holds it: when each of them does, any clash means "number again",
  // else only the primary key's does and another key's duplicate is refused.
  bool everyUniqueHoldsNumber = true;
  // Without a primary key field the number is -1, which no key holds, so a single unique key is
  // enough to make this false.
  for (const KeyDesc& k : l.keys)
    if (k.unique && !k.primary &&
        std::find(k.fields.begin(), k.fields.end(), s.rowIdField) == k.fields.end())
      everyUniqueHoldsNumber = false;
  const QString onClash = everyUniqueHoldsNumber ? QString(" ON CONFLICT DO NOTHING")
                                                 : " ON CONFLICT (" + s.rowId + ") DO NOTHING";

  // Parameters: the fields (without the row's number when it is to be given by
  // the engine), then the sort keys.
  auto params = [&](bool withRowId) {
    QStringList cols, marks, sets;
    int n = 0;
    for (size_t i = 0; i < l.fields.size(); ++i) {
      // The parameters are counted as they are taken, so leaving out the number's field leaves no
      // gap in $1, $2 and so on.
      if (!withRowId && int(i) == s.rowIdField) continue;
      cols << s.columns[int(i)];
      marks << QString("$%1").arg(++n);
    }
    for (int f : s.sortKeyFields) {
      cols << s.sortColumns[f];
      marks << QString("$%1").arg(++n);
    }
    return std::make_tuple(cols, marks, n);
  };
  {
    auto [cols, marks, n] = params(false);
    if (s.rowIdField >= 0) {
      cols.prepend(s.rowId);
      // An empty table gives 0 + 1 = 1, a highest number of 41 gives 42. Two stations may work out
      // the same number at once; the one that loses inserts nothing under onClash and gets no row
      // back.
      marks.prepend("COALESCE((SELECT max(" + s.rowId + ") FROM %1), 0) + 1");
      s.insertNumbered = "INSERT INTO %1 (" + cols.join(", ") + ") VALUES (" + marks.join(", ") +
                         ")" + onClash + " RETURNING " + s.rowId;
    } else {
      s.insertNumbered = "INSERT INTO %1 (" + cols.join(", ") + ") VALUES (" + marks.join(", ") +
                         ") RETURNING " + s.rowId;
    }
    (void)n;
  }
  {
    auto [cols, marks, n] = params(true);
    s.insertGiven = "INSERT INTO %1 (" + cols.join(", ") + ") VALUES (" + marks.join(", ") +
                    ")" + onClash + " RETURNING " + s.rowId;
    s.copyIn = "COPY %1 (" + cols.join(", ") + ") FROM STDIN";
    QStringList sets;
    for (int i = 0; i < cols.size(); ++i) sets << cols[i] + " = " + marks[i];
    // The row's identity and version come after the n column values: with 5 columns they are $6
    // and $7. A row whose version has moved on matches nothing, so an older copy cannot overwrite
    // it. arg() is applied to this last piece alone, which leaves the table's %1 in place.
    s.update = "UPDATE %1 SET " + sets.join(", ") + ", \"_ver\" = \"_ver\" + 1 WHERE " + s.rowId +
               QString(" = $%1 AND \"_ver\" = $%2").arg(n + 1).arg(n + 2);
  }
  s.remove = "DELETE FROM %1 WHERE " + s.rowId + " = $1";
  return s;
}

QByteArray number(int64_t v) { return QByteArray::number(qlonglong(v)); }

}  // namespace

// The cache goes by the layout's address, so a layout must stay where it is and unchanged. Entries
// of a std::map do not move, so the reference stays good after the lock is released.
const PgLayoutSql& pgSqlFor(const RecordLayout& l) {
  static QMutex mutex;
  static std::map<const RecordLayout*, PgLayoutSql> cache;
  QMutexLocker lock(&mutex);
  auto it = cache.find(&l);
  if (it == cache.end()) it = cache.emplace(&l, makeSql(l)).first;
  return it->second;
}

std::vector<QByteArray> recordParams(const RecordLayout& l, const void* record, bool withRowId) {
  const PgLayoutSql& s = pgSqlFor(l);
  std::vector<QByteArray> out;
  out.reserve(l.fields.size() + s.sortKeyFields.size());
  for (size_t i = 0; i < l.fields.size(); ++i) {
    if (!withRowId && int(i) == s.rowIdField) continue;
    const FieldDesc& f = l.fields[i];
    out.push_back(f.isText() ? field::getText(f, record).toUtf8() : number(field::getInt(f, record)));
  }
  // The sort key is worked out anew from the text at each write, which keeps the second column in
  // step with the first.
  for (int fi : s.sortKeyFields)
    out.push_back(caseFoldedSortKey(field::getText(l.fields[fi], record)).toUtf8());
  return out;
}

// Escapes what COPY's text form reads as structure. A doubled backslash also keeps a stored \N
// from being read as null.
void appendCopyLine(const RecordLayout& l, const void* record, QByteArray* out) {
  const std::vector<QByteArray> values = recordParams(l, record, true);
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out->append('\t');
    const QByteArray& v = values[i];
    if (std::none_of(v.begin(), v.end(), [](char ch) { return ch == '\\' || ch == '\t' || ch == '\n' || ch == '\r'; })) {
      out->append(v);
      continue;
    }
    for (const char ch : v) {
      switch (ch) {
        case '\\': out->append("\\\\"); break;
        case '\t': out->append("\\t"); break;
        case '\n': out->append("\\n"); break;
        case '\r': out->append("\\r"); break;
        default: out->append(ch);
      }
    }
  }
  out->append('\n');
}

// The value's own type decides between text and number. The folding must be the one recordParams
// stores, or a key would not match its own row.
QByteArray keyParam(const RecordLayout& l, int field, const KeyValue& v) {
  if (v.typeId() == QMetaType::QString) {
    const QString t = v.toString();
    return (l.foldsCase(field) ? caseFoldedSortKey(t) : t).toUtf8();
  }
  return number(v.toLongLong());
}

}  // namespace t4e
