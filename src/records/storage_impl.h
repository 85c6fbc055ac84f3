#pragma once
// The SQLite side of the storage layer. Only storage*.cpp include this header: the
// rest of the program sees Session and File<R> without any SQLite type.
#include <sqlite3.h>

#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <tuple>

#include "records/storage.h"
#include "records/storage_engine.h"

namespace t4e {

// One physical file attached to a session's connection.
struct Attachment {
  QString path;     // absolute
  QString schema;   // "main" or "f<n>"
  int refs = 0;
  bool readOnly = false;  // attached for reading only
  QHash<QString, sqlite3_stmt*> statements;  // prepared once, by SQL text
  // The fetch by a key's first n values, by layout, key and n: one of the
  // statements above, found without making its text again.
  std::map<std::tuple<const RecordLayout*, int, size_t>, sqlite3_stmt*> fetches;
};

class SessionImpl : public StorageEngine {
 public:
  SessionImpl();
  ~SessionImpl();

  // The engine's way in for a file (storage_sqlite_engine.cpp).
  Status openFile(FileBase& f, const QString& physicalName);
  void closeFile(FileBase& f);

  Status attach(const QString& physicalName, const RecordLayout& layout, bool readOnly, Attachment** out);
  void release(Attachment* a);

  Status begin();
  Status commit();
  void rollback();

  Status insert(FileBase& f);
  Status update(FileBase& f);
  Status remove(FileBase& f);
  Status fetch(FileBase& f, int key, const std::vector<KeyValue>& values);
  Status readChunk(FileBase& f, bool forward);
  int64_t count(FileBase& f, bool inRange);
  int64_t countBefore(FileBase& f, const std::vector<KeyValue>& start);
  Status removeRange(FileBase& f);
  Status keyMarks(FileBase& f, KeyMarks* marks);
  Status notOpen(const FileBase& f) const;

  int depth = 0;

 private:
  Status openConnection(const QString& path, const QString& display);
  Status ensureFile(const QString& path, const QString& display, const RecordLayout& layout, bool readOnly);
  Status checkHeader(const QString& path, const QString& display) const;
  Status createFile(const QString& path, const QString& display, const RecordLayout& layout);
  Status prepareSchema(Attachment& a, const QString& display, const RecordLayout& layout);
  sqlite3_stmt* statement(Attachment& a, const QString& sql, Status* error, const FileBase& f);
  sqlite3_stmt* fetchStatement(Attachment& a, const FileBase& f, int key, size_t n, Status* error);
  Status engineError(int message, const FileBase& f, int rc) const;
  Status exec(const QString& sql, const QString& display);
  // The files a change of the session spans, for its messages.
  QString openFiles() const;
  // A damaged key found while working: tells the operator and rebuilds the keys.
  bool repairAfter(int rc, FileBase& f);
  Status deleteChildren(FileBase& f, const CascadeRule& rule, int64_t parentValue);
  // Puts a row into a record, checking every value against its field first.
  Status loadRow(sqlite3_stmt* st, FileBase& f, void* record, int firstColumn) const;
  void bindRecord(sqlite3_stmt* st, const FileBase& f, int firstParam) const;

  sqlite3* db_ = nullptr;
  std::map<QString, std::unique_ptr<Attachment>> attached_;  // by absolute path
  int nextSchema_ = 1;
  bool doomed_ = false;  // an inner change failed: the outer commit rolls back
};

}  // namespace t4e
