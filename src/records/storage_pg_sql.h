#pragma once
// SQL texts of the server engine, derived once from a record layout. Every column
// name is quoted; text columns compare by code point ("C"), as the folders'
// engine does; a text field of a case-insensitive key has a second column with
// its sort key (caseFoldedSortKey), which that key's index, order and matching use.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "records/layout.h"
#include "records/storage.h"

namespace t4e {

struct PgLayoutSql {
  QStringList columns;       // per field, quoted
  QStringList sortColumns;   // per field: its sort-key column, or the column itself
  std::vector<int> sortKeyFields;  // fields that have a sort-key column
  QString rowId;             // the row's identity: the primary key's column or "_row"
  int rowIdField = -1;       // index of the primary key's field, -1 for "_row"
  QString selectList;        // rowId, _ver, c1, ...
  QString createTable;        // with %1 for the qualified table
  QStringList createIndexes;  // with %1 for the qualified table, %2 for the bare name
  QStringList indexNames;    // with %1 for the bare table name, per index above
  QStringList indexKeys;     // the key's name, per index above
  QStringList indexColumns;  // its columns, unquoted and comma-separated, per index above
  std::vector<bool> indexUnique;  // whether it is unique, per index above
  // Every column the table has, unquoted, with its type as the server writes it.
  std::vector<std::pair<QString, QString>> columnTypes;
  // With %1 for the qualified table. Parameters: recordParams() order.
  QString insertNumbered;    // numbers the row: highest present + 1
  QString insertGiven;       // keeps the row's number
  QString copyIn;            // COPY %1 (the columns of insertGiven) FROM STDIN
  QString update;            // ... WHERE rowId = $n+1 AND _ver = $n+2
  QString remove;            // WHERE rowId = $1
};

const PgLayoutSql& pgSqlFor(const RecordLayout& l);

// Parameters of a record for insertNumbered (withRowId false) or insertGiven and
// update (true): the fields in order, then the sort keys.
std::vector<QByteArray> recordParams(const RecordLayout& l, const void* record, bool withRowId);
// One key component's parameter: a folding text goes as its sort key.
// Appends a record as one line of COPY's text form, in insertGiven's columns.
void appendCopyLine(const RecordLayout& l, const void* record, QByteArray* out);
QByteArray keyParam(const RecordLayout& l, int field, const KeyValue& v);

QString pgQuoted(const QString& name);

// The objects of an office's schema ($1) that hold rows or name them (tables,
// views, sequences...; not those made for a table, as its identity's sequence),
// one row each: oid, name, kind, row security, then whether the schema exists
// (a single row of nulls but that when it holds nothing). `first` ($2) comes first.
extern const char* const kSchemaObjectsSql;
// True for the tables an office's schema may hold: those of the data model's
// files, of this edition and of last year's.
bool officeTableName(const QString& name);

}  // namespace t4e
