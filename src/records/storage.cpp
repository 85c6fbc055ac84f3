/*
 * Carries out the reading and writing of record files over two storage engines, one for folders
 * and one for a PostgreSQL server, chosen by the file's name. A Session owns both engines and
 * joins them in one change; a FileBase works on a record buffer, keeps the key order and the
 * position, and passes requests to its engine. Reading takes rows from a chunk read ahead, which
 * seeks, fetches and writes drop, while the position tells where reading goes on. A file must be
 * opened before its records can be reached.
 */
#include "records/storage.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <cstdio>
#include <map>

#include "records/cp1252.h"
#include "records/file_messages.h"
#include "records/pg_location.h"
#include "records/storage_impl.h"
#include "records/storage_pg.h"

namespace t4e {

// ---------------------------------------------------------------- reporter

namespace {
class StderrReporter : public StorageReporter {
 public:
  void notify(const Status& s) override { std::fprintf(stderr, "%s\n", qUtf8Printable(batchText(s))); }
  // With nobody to answer, a question counts as answered no.
  bool ask(const Status& s) override {
    notify(s);
    return false;
  }
};
StorageReporter* g_reporter = nullptr;
}  // namespace

// The reporter stays the caller's own; null brings back the one writing to stderr.
void setStorageReporter(StorageReporter* r) { g_reporter = r; }
StorageReporter& storageReporter() {
  static StderrReporter fallback;
  return g_reporter ? *g_reporter : fallback;
}

// ---------------------------------------------------------------- session

Session::Session()
    : impl_(std::make_unique<SessionImpl>()), server_(std::make_unique<PgSession>()) {}
Session::~Session() = default;

StorageEngine* Session::engineFor(const QString& physicalName) const {
  if (isServerLocation(physicalName)) return server_.get();
  return impl_.get();
}

// A change joins the server engine always (its connections join as they are
// used) and the folders' engine when it has files open, or when nothing is open
// at all, so that a change with no file still says so.
Status Session::begin() {
  // Settled at the outermost begin only, so that nested levels and the closing commit or rollback
  // treat the same engines. With two server files open and no local one it is false; with a local
  // file open, or nothing open, it is true.
  if (depth_ == 0) localJoined_ = localFiles_ > 0 || serverFiles_ == 0;
  if (localJoined_) {
    Status s = impl_->begin();
    if (!s.ok()) return s;
  }
  Status s = server_->begin();
  // A begin that fails halfway takes back the local engine's part, since depth_ is not raised for
  // it.
  if (!s.ok()) {
    if (localJoined_) impl_->rollback();
    return s;
  }
  ++depth_;
  return {};
}

Status Session::commit() {
  if (depth_ == 0) return {};
  // The level ends whatever the commits return, so a rollback after a failed outermost commit
  // finds depth 0 and does nothing.
  --depth_;
  // The server goes first: if it refuses, the local change is still open and can be rolled back.
  Status s = server_->commit();
  if (!localJoined_) return s;
  if (!s.ok()) {
    impl_->rollback();
    return s;
  }
  return impl_->commit();
}

void Session::rollback() {
  if (depth_ == 0) return;
  --depth_;
  server_->rollback();
  if (localJoined_) impl_->rollback();
}

bool Session::inTransaction() const { return depth_ > 0; }

// ---------------------------------------------------------------- files

FileBase::FileBase(Session& session, const RecordLayout& layout, void* buffer, QString physicalName)
    : session_(session), layout_(layout), buffer_(buffer), fixedName_(std::move(physicalName)) {}

FileBase::FileBase(Session& session, const RecordLayout& layout, void* buffer, NameSource name)
    : session_(session), layout_(layout), buffer_(buffer), nameSource_(name) {}

FileBase::~FileBase() {
  // The derived File<R> closes; this only guards against a direct FileBase user.
  if (opens_ > 0) {
    opens_ = 1;
    close();
  }
}

QString FileBase::name() const {
  // While open, the file keeps the name it was opened under, even if the name source now gives
  // another.
  if (opens_ > 0) return openedName_;
  return nameSource_ ? nameSource_() : fixedName_;
}

Status FileBase::open() {
  // Opens nest: a further one is only counted and leaves order, range and position alone. The file
  // closes when close() has been called as many times.
  if (opens_ > 0) {
    ++opens_;
    return {};
  }
  const QString physical = nameSource_ ? nameSource_() : fixedName_;
  StorageEngine* engine = session_.engineFor(physical);
  Status s = engine->openFile(*this, physical);
  if (!s.ok()) return s;
  engine_ = engine;
  // Session::begin() decides by these counts whether the local engine joins a change.
  ++(engine == session_.impl() ? session_.localFiles_ : session_.serverFiles_);
  openedName_ = physical;
  opens_ = 1;
  order_ = layout_.primaryKey() >= 0 ? layout_.primaryKey() : 0;
  range_.clear();
  positionValid_ = false;
  positionInclusive_ = true;
  rowId_ = 0;
  return {};
}

void FileBase::close() {
  if (opens_ == 0) return;
  if (--opens_ > 0) return;
  chunk_.release();
  --(engine_ == session_.impl() ? session_.localFiles_ : session_.serverFiles_);
  engine_->closeFile(*this);
  schema_ = nullptr;
}

void FileBase::clear() {
  clearRecord(layout_, buffer_);
}

void FileBase::prime() {
  clearRecord(layout_, buffer_);
  if (layout_.prime) layout_.prime(buffer_);
}

Status FileBase::checkValues() const {
  QString allowed;
  bool isList = false;
  // The index of a field whose value is refused, negative when the record passes.
  const int bad = failedValueCheck(layout_, buffer_, &allowed, &isList);
  if (bad < 0) return {};
  Status s;
  s.message = isList ? msg::ValueList : msg::ValueRange;
  s.file = openedName_.isEmpty() ? QString::fromLatin1(layout_.label) : openedName_;
  s.field = layout_.fields[size_t(bad)].fieldText();
  s.value = allowed;
  return s;
}

Status FileBase::insert() {
  // engine_ is set by a successful open(), so the error for a closed file comes from the local
  // engine, wherever the file belongs.
  if (opens_ == 0) return session_.impl()->notOpen(*this);
  Status s = checkValues();
  if (!s.ok()) return s;
  // Rows read ahead may be out of date after the change. A record refused above leaves them in
  // place.
  chunk_.clear();
  return engine_->insert(*this);
}

Status FileBase::update() {
  if (opens_ == 0) return session_.impl()->notOpen(*this);
  Status s = checkValues();
  if (!s.ok()) return s;
  chunk_.clear();
  return engine_->update(*this);
}

Status FileBase::remove() {
  if (opens_ == 0) return session_.impl()->notOpen(*this);
  chunk_.clear();
  return engine_->remove(*this);
}

Status FileBase::fetch(int key, const std::vector<KeyValue>& values) {
  if (opens_ == 0) return session_.impl()->notOpen(*this);
  chunk_.clear();
  return engine_->fetch(*this, key, values);
}

Status FileBase::fetchByAutoNumber(int32_t number) {
  const int pk = layout_.primaryKey();
  if (pk < 0) return session_.impl()->notOpen(*this);
  return fetch(pk, {KeyValue(number)});
}

void FileBase::setOrder(int key, const std::vector<KeyValue>& range) {
  order_ = key;
  range_ = range;
  seekFirst();
}

void FileBase::seekFirst(const std::vector<KeyValue>& start) {
  chunk_.clear();
  chunkSize_ = 32;
  // Without a start the range's own values serve. The position is then a key value and not a known
  // record, which is what positionValid_ = false says.
  position_ = start.empty() ? range_ : start;
  positionValid_ = false;
  positionInclusive_ = true;  // before the first record >= start
  positionOffset_ = -1;
}

void FileBase::seekLast(const std::vector<KeyValue>& start) {
  chunk_.clear();
  chunkSize_ = 32;
  position_ = start.empty() ? range_ : start;
  positionValid_ = false;
  positionInclusive_ = false;  // after the last record <= start
  positionOffset_ = -1;
}

void FileBase::seekAtCurrent() {
  // Row id 0 means that the buffer holds no record read, as after one that could not be used. The
  // position then stays and only the rows read ahead go.
  if (rowId_ == 0) {
    chunk_.clear();
    return;
  }
  seekAt(buffer_, rowId_);
}

void FileBase::seekAt(const void* record, int64_t rowId) {
  chunk_.clear();
  chunkSize_ = 32;
  position_ = keyValues(record);
  positionRowId_ = rowId;
  positionValid_ = true;
  positionOffset_ = -1;
}

// Meant to follow fetch(), which has emptied the chunk: it is not dropped here. The order is set
// first because keyValues() takes the fields of the key in order_.
void FileBase::placeAtFetched(int key) {
  order_ = key;
  position_ = keyValues(buffer_);
  positionRowId_ = rowId_;
  positionValid_ = true;
}

void FileBase::seekToOffset(int64_t offset) {
  // Comes first, since it resets the offset to -1.
  seekFirst();
  positionOffset_ = std::max<int64_t>(0, offset);
}

// Goes to the last mark at or before the offset and returns the place reading starts from; the
// caller reads on over the rest. With step 100, offset 250 and five marks, passed is 2, marks[1]
// is the record at place 199, and 200 is returned, leaving 50 to skip. Below the first mark, as at
// offset 50, the exact offset is used.
int64_t FileBase::seekNear(int64_t offset, const KeyMarks& marks) {
  offset = std::max<int64_t>(0, offset);
  const int64_t passed = marks.step > 0 ? std::min<int64_t>(offset / marks.step, int64_t(marks.marks.size())) : 0;
  if (passed == 0) {
    seekToOffset(offset);
    return offset;
  }
  seekFirst();
  const KeyMarks::Mark& m = marks.marks[size_t(passed - 1)];
  position_ = m.key;
  positionRowId_ = m.rowId;
  positionValid_ = true;
  // The mark is the record at place passed * step - 1: reading goes on after it.
  return passed * marks.step;
}

Status FileBase::takeKeyMarks(KeyMarks* marks) {
  // Emptied first, so that a failure leaves no marks of an earlier call.
  marks->marks.clear();
  if (opens_ == 0) return session_.impl()->notOpen(*this);
  if (marks->step < 1) marks->step = 1;
  return engine_->keyMarks(*this, marks);
}

std::shared_ptr<void> FileBase::snapshot() const {
  std::shared_ptr<void> copy(newRecord(), deleter());
  copyRecord(copy.get(), buffer_);
  return copy;
}

// Only field values come back: row id, version and position stay as they are.
void FileBase::restore(const void* record) { copyRecord(buffer_, record); }

std::vector<KeyValue> FileBase::keyValues(const void* record) const {
  std::vector<KeyValue> out;
  keyValuesInto(record, out);
  return out;
}

void FileBase::keyValuesInto(const void* record, std::vector<KeyValue>& out) const {
  const std::vector<int>& fields = layout_.keys[order_].fields;
  // Resizing lets a vector used for row after row keep its storage. The values follow the key now
  // in order, so they do not fit a position under another key.
  out.resize(fields.size());
  for (size_t i = 0; i < fields.size(); ++i) {
    const FieldDesc& f = layout_.fields[fields[i]];
    if (f.isText()) out[i].setValue(field::getText(f, record));
    else out[i].setValue(qlonglong(field::getInt(f, record)));
  }
}

int64_t FileBase::countBefore(const std::vector<KeyValue>& start) {
  if (opens_ == 0) return 0;
  return engine_->countBefore(*this, start);
}

Status FileBase::next() { return read(true); }
Status FileBase::previous() { return read(false); }

Status FileBase::read(bool forward) {
  if (opens_ == 0) return session_.impl()->notOpen(*this);
  // Rows read ahead in the other direction are of no use after a turn; reading starts again from
  // the position.
  if (chunk_.empty() || chunkForward_ != forward) {
    // A used-up chunk marked as the last one in this direction means the end, without asking the
    // engine again.
    const bool atEnd = chunk_.takeLast() && chunkForward_ == forward;
    chunk_.clear();
    if (!atEnd) {
      Status s = engine_->readChunk(*this, forward);
      if (!s.ok()) return s;
    }
  }
  if (chunk_.empty()) {
    Status s;
    s.message = msg::EndOfFile;
    s.file = openedName_;
    return s;
  }
  ChunkRow& row = chunk_.front();
  if (!row.error.ok()) {
    // The next read goes on after the record that cannot be used.
    const Status s = row.error;
    // The buffer does not hold this record, so seekAtCurrent() must not place by it.
    rowId_ = 0;
    position_ = std::move(row.key);
    positionRowId_ = row.rowId;
    positionValid_ = true;
    positionOffset_ = -1;
    // Destroys `row`, so its status was copied and its key moved out before.
    chunk_.clear();
    return s;
  }
  // The buffer takes the record read ahead; its old values stay in the row for the
  // next chunk to be read into.
  swapRecords(layout_, buffer_, row.record.get());
  rowId_ = row.rowId;
  version_ = row.version;
  // Swapping leaves the old key's storage in the row for reuse.
  position_.swap(row.key);
  positionRowId_ = row.rowId;
  positionValid_ = true;
  positionOffset_ = -1;
  chunk_.pop_front();
  return {};
}

// A closed file counts 0 records. A negative result means that counting failed; countFailed()
// makes the message for it.
int64_t FileBase::count(bool inRange) {
  if (opens_ == 0) return 0;
  return engine_->count(*this, inRange);
}

Status FileBase::removeRange() {
  if (opens_ == 0) return session_.impl()->notOpen(*this);
  chunk_.clear();
  return engine_->removeRange(*this);
}

Status countFailed(const FileBase& f) {
  Status s;
  s.message = msg::RecordRetrieval;
  s.file = f.name();
  s.errorText = "its records could not be counted";
  return s;
}

}  // namespace t4e
