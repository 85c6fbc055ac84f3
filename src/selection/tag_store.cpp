/*
 * Keeps one operator's tags as rows of the tag file, reached by operator, job and record number.
 * The single-tag methods look a row up with find, which leaves it in the shared file_ buffer for
 * the update or delete that follows. ClearJobTags and apply each wrap their steps in one
 * transaction and commit only when all of them succeeded.
 */
#include "selection/tag_store.h"

#include <QRegularExpression>

#include "records/file_walk.h"

namespace t4e {
namespace {

constexpr int kPtrKey = 0;  // TF_:PtrKey: USR, TBL, PTR
constexpr int kValueWidth = 10;

bool isNumeric(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
  return number.match(text.trimmed()).hasMatch();
}

}  // namespace

QString tagValue(const QString& value) {
  // Padding on the left makes whole numbers sort by size as text: 42 gets eight spaces and so
  // comes before 105, which gets seven.
  if (isNumeric(value)) return value.trimmed().rightJustified(kValueWidth, ' ', true);
  return value.left(kValueWidth);
}

TagStore::TagStore(Session& session, int32_t user)
    : session_(session), user_(user), file_(session, kTagFile) {}

Status TagStore::open() { return file_.open(); }
void TagStore::close() { file_.close(); }

void TagStore::report(Status s) {
  s.file = QString::fromLatin1(tagFileLayout().label);
  storageReporter().notify(s);
}

bool TagStore::find(int16_t job, int32_t record) {
  return file_.fetch(kPtrKey, {KeyValue(user_), KeyValue(job), KeyValue(record)}).ok();
}

Status TagStore::insertRow(int16_t job, int32_t record, const QString& value) {
  file_.clear();
  file_->USR = user_;
  file_->TBL = job;
  file_->PTR = record;
  file_->VAL = tagValue(value);
  return file_.insert();
}

uint8_t TagStore::SetTag(int16_t job, int32_t record, const QString& value) {
  if (job == 0 || record == 0) return 0;
  if (find(job, record)) {
    const QString stored = tagValue(value);
    // The new value passes through a 10-character Text before the comparison, and an unchanged
    // value costs no write.
    if (file_->VAL.str() != Text<kValueWidth>(stored).str()) {
      file_->VAL = stored;
      if (Status s = file_.update(); !s.ok()) report(s);
    }
    return 0;
  }
  Status s = insertRow(job, record, value);
  if (s.ok()) return 1;
  report(s);
  return 0;
}

void TagStore::ClearTag(int16_t job, int32_t record) {
  if (!find(job, record)) return;
  if (Status s = file_.remove(); !s.ok()) report(s);
}

void TagStore::FlipTag(int16_t job, int32_t record, const QString& value) {
  if (find(job, record)) {
    if (Status s = file_.remove(); !s.ok()) report(s);
    return;
  }
  SetTag(job, record, value);
}

uint8_t TagStore::IsTagged(int16_t job, int32_t record) { return find(job, record) ? 1 : 0; }

// Runs inside the caller's transaction. The key sorts by operator, then job, so when the first and
// last rows both belong to this pair, no row between them can belong to another. In an empty file
// the first read fails, and the range delete below finds nothing to remove.
Status TagStore::removeJobRows(int16_t job) {
  file_.setOrder(kPtrKey);
  const bool firstIsOurs = file_.next().ok() && file_->USR == user_ && file_->TBL == job;
  file_.seekLast();
  const bool lastIsOurs = file_.previous().ok() && file_->USR == user_ && file_->TBL == job;
  if (firstIsOurs && lastIsOurs) {
    file_.setOrder(kPtrKey);  // no range: the whole file
    return file_.removeRange();
  }
  file_.setOrder(kPtrKey, {KeyValue(user_), KeyValue(job)});
  return file_.removeRange();
}

// The result is false on both paths, so a caller can end with "s.ok() || failed(s, error)". A file
// name already in the status is kept when it goes to *error.
bool TagStore::failed(Status s, Status* error) {
  if (!error) {
    report(s);
    return false;
  }
  if (s.file.isEmpty()) s.file = QString::fromLatin1(tagFileLayout().label);
  *error = s;
  return false;
}

bool TagStore::ClearJobTags(int16_t job, Status* error) {
  Transaction change(session_);
  Status s = change.status();
  if (s.ok()) s = removeJobRows(job);
  if (s.ok()) s = change.commit();
  return s.ok() || failed(s, error);
}

int64_t TagStore::count(int16_t job) {
  file_.setOrder(kPtrKey, {KeyValue(user_), KeyValue(job)});
  return file_.count(true);
}

TagMap TagStore::tagsOf(int16_t job) {
  TagMap tags;
  file_.setOrder(kPtrKey, {KeyValue(user_), KeyValue(job)});
  FileWalk walk(file_);
  while (walk.next()) tags.emplace(file_->PTR, file_->VAL.str());
  if (!walk.status().ok()) report(walk.status());  // the rows read so far are what is known
  return tags;
}

bool TagStore::apply(int16_t job, const Changes& changes, Status* error) {
  Transaction change(session_);
  Status s = change.status();
  if (s.ok() && changes.untagWholeJob) {
    file_.setOrder(kPtrKey, {KeyValue(user_), KeyValue(job)});
    s = file_.removeRange();
  }
  for (size_t i = 0; s.ok() && !changes.untagWholeJob && i < changes.untag.size(); ++i)
    if (find(job, changes.untag[i])) s = file_.remove();
  // A tag that has gone meanwhile or is already blank is passed over without a write.
  for (size_t i = 0; s.ok() && i < changes.blank.size(); ++i)
    if (find(job, changes.blank[i]) && !file_->VAL.isBlank()) {
      file_->VAL = QString();
      s = file_.update();
    }
  for (size_t i = 0; s.ok() && i < changes.tag.size(); ++i) {
    s = insertRow(job, changes.tag[i], {});
    if (s.message == msg::DuplicateKey) s = {};  // tagged meanwhile by a run of the same job
  }
  if (s.ok()) s = change.commit();
  return s.ok() || failed(s, error);
}

}  // namespace t4e
