#pragma once
// SQL texts derived once from a record layout, and small helpers the storage
// layer's SQLite files share.
#include <sqlite3.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "records/layout.h"
#include "records/storage.h"

namespace t4e {

struct Attachment;

struct LayoutSql {
  QStringList columns;        // per field
  QString selectList;         // rowid, _ver, c1, ...
  QString createTable;        // with %1 for the schema
  QStringList createIndexes;  // with %1 for the schema
  QString insert, update, remove;
};

const LayoutSql& sqlFor(const RecordLayout& l);
// What the engine stores in a file's schema for a layout: type, name, table and
// SQL text of its table and of each of its keys, one "type|name|table|sql" line
// each, the table first.
const QStringList& schemaFor(const RecordLayout& l);
QString quoted(const QString& name);
QString tableOf(const Attachment& a, const RecordLayout& l);
void bindValue(sqlite3_stmt* st, int index, const KeyValue& v);
QString absolutePath(const QString& name);
// A status naming a file, with the engine's text where there is one.
Status fileStatus(int message, const QString& file, const QString& errorText = {});

}  // namespace t4e
