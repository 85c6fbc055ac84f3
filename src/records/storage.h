#pragma once
#include <QString>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

#include "records/layout.h"
#include "records/records.h"
#include "records/status.h"

// The storage layer: keyed record files over SQLite, one database per physical file,
// or, for the files of a server location (pg_location.h), tables on a PostgreSQL
// server; each file works through the engine its physical name calls for.
// A Session is one window's (or one run's) view of the files: its own record
// buffers, positions and open counts; its changes to several files commit together.
namespace t4e {

class SessionImpl;
class PgSession;
class StorageEngine;

// Where a logical file takes its physical name from when it is opened. A name
// without a directory is a file of the working directory (the process's current
// directory, set at start-up).
using NameSource = QString (*)();

class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // A change across several files: everything done between begin() and commit()
  // is stored together or not at all. Nested calls join the outer change.
  Status begin();
  Status commit();
  void rollback();
  bool inTransaction() const;

  SessionImpl* impl() const { return impl_.get(); }
  // The engine of a physical name: a server location's or the folders' one.
  StorageEngine* engineFor(const QString& physicalName) const;

 private:
  friend class FileBase;
  std::unique_ptr<SessionImpl> impl_;
  std::unique_ptr<PgSession> server_;
  // Files open through each engine, and which engines the current change joined.
  int localFiles_ = 0;
  int serverFiles_ = 0;
  int depth_ = 0;
  bool localJoined_ = false;
};

// Commits on commit(), rolls back when it goes out of scope uncommitted.
class Transaction {
 public:
  explicit Transaction(Session& s) : session_(s) { status_ = s.begin(); }
  ~Transaction() { if (status_.ok() && !done_) session_.rollback(); }
  const Status& status() const { return status_; }
  Status commit() { done_ = true; return status_.ok() ? session_.commit() : status_; }

 private:
  Session& session_;
  Status status_;
  bool done_ = false;
};

// One value of a key component when positioning: a number or a text.
using KeyValue = QVariant;

// Every step-th record of a range in key order, kept so that a jump far into the
// range (the scroll bar's) reads on from a mark instead of counting from its start.
// marks[i] is the record at place (i + 1) * step - 1: its key values and row id.
struct KeyMarks {
  struct Mark {
    std::vector<KeyValue> key;
    int64_t rowId = 0;
  };
  int64_t step = 1024;
  std::vector<Mark> marks;
};

// A logical file with its record buffer and its position.
class FileBase {
 public:
  FileBase(Session& session, const RecordLayout& layout, void* buffer, QString physicalName);
  FileBase(Session& session, const RecordLayout& layout, void* buffer, NameSource name);
  virtual ~FileBase();
  FileBase(const FileBase&) = delete;
  FileBase& operator=(const FileBase&) = delete;

  const RecordLayout& layout() const { return layout_; }
  // The physical name: resolved when the file is opened.
  QString name() const;

  // Opened only for reading (set before open()): the file is never created, its
  // keys are never added or rebuilt, and every change to it fails. For files of
  // another edition or directory that a run must leave exactly as they are.
  void setReadOnly(bool on) { readOnly_ = on; }
  bool readOnly() const { return readOnly_; }

  // Counted: the file stays open until every open has been closed.
  Status open();
  void close();
  bool isOpen() const { return opens_ > 0; }

  void clear();  // blank and zero the buffer
  void prime();  // a new record with its defaults

  // The value checks of the file layer (messages 17, 18) on the buffer.
  Status checkValues() const;
  // Inserts the buffer; the auto-numbered key (if any) gets highest present + 1
  // and the buffer receives it. A duplicate on a unique key gives message 15.
  Status insert();
  // Stores the buffer over the record last read. If another session changed or
  // deleted it since, gives message 8 and the buffer holds the stored version.
  Status update();
  // Deletes the record last read (Payer: with every recipient, in one change).
  Status remove();

  // Reads the record whose key equals the given leading values (the unique key's
  // full value, or the first record with those leading values).
  Status fetch(int key, const std::vector<KeyValue>& values);
  Status fetchByAutoNumber(int32_t number);  // through the primary key

  // Positioning. The file reads in the order of `key`; reading stays inside the
  // range of records whose leading key components equal `range` (may be empty).
  void setOrder(int key, const std::vector<KeyValue>& range = {});
  // Before the first record whose key is >= start (start: leading components).
  void seekFirst(const std::vector<KeyValue>& start = {});
  // After the last record whose key is <= start; empty start = after the end.
  void seekLast(const std::vector<KeyValue>& start = {});
  // Continue reading from the record last read (forwards or backwards).
  void seekAtCurrent();
  // Continue reading from a record read earlier (a copy from snapshot()).
  void seekAt(const void* record, int64_t rowId);
  // On the record `offset` places from the start of the range (0 = the first):
  // next() reads it. Costs a walk over the skipped keys; lists use it for the
  // scroll bar only.
  void seekToOffset(int64_t offset);
  // Near the record `offset` places from the start: after the nearest mark before
  // it (marks of the current order and range), so that next() reads the record
  // that follows that mark now, whatever changed since the marks were taken.
  // Returns the place that record had when the marks were taken, within
  // marks.step of the offset. No mark before it: on the offset itself, counted.
  int64_t seekNear(int64_t offset, const KeyMarks& marks);
  // Takes the marks of the current order and range in one walk over its key
  // (marks->step says how far apart); the position is unchanged.
  Status takeKeyMarks(KeyMarks* marks);
  Status next();      // message 40 at the end
  Status previous();  // message 40 at the start

  // Records in the file, or inside the current range when inRange; -1 when the
  // file cannot be read (never 0 for a count that failed).
  int64_t count(bool inRange = false);
  // Records of the range whose key is below the given leading values; -1 when
  // the file cannot be read.
  int64_t countBefore(const std::vector<KeyValue>& start);

  // A copy of the buffer, and putting a copy back.
  std::shared_ptr<void> snapshot() const;
  void restore(const void* record);
  // Leading values of the current order's key taken from a record.
  std::vector<KeyValue> keyValues(const void* record) const;

  // Deletes every record inside the current range in one statement (set-based work).
  Status removeRange();

  void* buffer() { return buffer_; }
  const void* buffer() const { return buffer_; }
  int currentKey() const { return order_; }
  // The row id of the record last read, 0 when none.
  int64_t rowId() const { return rowId_; }
  // The current order's key values of the record last read, also of one that could
  // not be used (its read failed with unusableRecord): a walk names what it skips.
  const std::vector<KeyValue>& lastKey() const { return position_; }

 protected:
  virtual void copyRecord(void* to, const void* from) const = 0;
  virtual void* newRecord() const = 0;
  using Deleter = void (*)(void*);
  // Frees a record made by newRecord(); does not need the file to still exist.
  virtual Deleter deleter() const = 0;

 private:
  friend class SessionImpl;
  friend class PgSession;
  Status read(bool forward);
  // After an engine fetched a record into the buffer: reading goes on in the
  // order of `key` from it.
  void placeAtFetched(int key);
  // Records read ahead in the current direction, so that reading in key order
  // costs one query per chunk instead of one per record.
  struct ChunkRow {
    std::shared_ptr<void> record;
    int64_t rowId = 0;
    int64_t version = 0;
    std::vector<KeyValue> key;
    Status error;  // a record that cannot be used: reading stops on it with this
  };
  // The rows of the chunk being read. A row taken keeps its record and key for
  // the next chunk to be read into, so that a walk allocates no record per row.
  class Chunk {
   public:
    bool empty() const { return next_ == used_; }
    size_t size() const { return used_ - next_; }
    // The rows stay, to be read into again.
    void clear() {
      next_ = used_ = 0;
      last_ = false;
    }
    // The engine read every record there was in the direction: once the rows are
    // taken, the next read ends without asking the engine again (only that one).
    void markLast() { last_ = true; }
    bool takeLast() { return std::exchange(last_, false); }
    void release() {
      rows_.clear();
      clear();
    }
    ChunkRow& front() { return rows_[next_]; }
    void pop_front() { ++next_; }
    // The row after the last, with what an earlier chunk left in it.
    ChunkRow& add() {
      if (used_ == rows_.size()) rows_.emplace_back();
      return rows_[used_++];
    }

   private:
    std::vector<ChunkRow> rows_;
    size_t next_ = 0, used_ = 0;
    bool last_ = false;
  };
  // The current order's key values of a record, into `out` (its storage reused).
  void keyValuesInto(const void* record, std::vector<KeyValue>& out) const;
  Chunk chunk_;
  bool chunkForward_ = true;
  int chunkSize_ = 32;
  Session& session_;
  const RecordLayout& layout_;
  void* buffer_;
  QString fixedName_;
  NameSource nameSource_ = nullptr;
  QString openedName_;
  int opens_ = 0;
  bool readOnly_ = false;
  int order_ = -1;
  std::vector<KeyValue> range_;
  // Position: key values and row id of the record at the position.
  std::vector<KeyValue> position_;
  int64_t positionRowId_ = 0;
  bool positionValid_ = false;  // false: at the very start (forward) or end (backward)
  bool positionInclusive_ = false;
  int64_t positionOffset_ = -1;  // seekToOffset: the offset to read at, else -1
  int64_t rowId_ = 0;
  int64_t version_ = 0;
  void* schema_ = nullptr;  // the session's handle of the physical file
  StorageEngine* engine_ = nullptr;  // the engine that opened it
};

template <class R>
class File : public FileBase {
 public:
  File(Session& s, const RecordLayout& l, QString physicalName)
      : FileBase(s, l, &rec, std::move(physicalName)) {}
  File(Session& s, const RecordLayout& l, NameSource n) : FileBase(s, l, &rec, n) {}
  File(Session& s, QString physicalName) : File(s, layoutOf<R>(), std::move(physicalName)) {}
  File(Session& s, NameSource n) : File(s, layoutOf<R>(), n) {}
  ~File() override { close(); }

  R rec;
  R& operator*() { return rec; }
  R* operator->() { return &rec; }

 protected:
  void copyRecord(void* to, const void* from) const override {
    *static_cast<R*>(to) = *static_cast<const R*>(from);
  }
  void* newRecord() const override { return new R(); }
  Deleter deleter() const override { return [](void* r) { delete static_cast<R*>(r); }; }
};

// What a count that failed (count() < 0) means: a read error of its file, never
// "no records".
Status countFailed(const FileBase& f);

// Sets how the storage layer reports what it must tell the operator while it works
// (message 30 before a key rebuild, 29 and the other fatal errors).
class StorageReporter {
 public:
  virtual ~StorageReporter() = default;
  virtual void notify(const Status& s) = 0;
  // A question (message 35): true for Yes.
  virtual bool ask(const Status& s) = 0;
};
void setStorageReporter(StorageReporter* r);
StorageReporter& storageReporter();

}  // namespace t4e
