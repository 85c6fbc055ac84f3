#pragma once
#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "records/records.h"
#include "records/storage.h"

// The tag marks of one operator: a record is tagged for a job exactly when a
// TagFile_ row with (operator, job, record number) exists. Every operation keeps to
// the rows of its operator, so the tags of other operators and other jobs are never
// read or touched.
//
// A row that cannot be stored or deleted is reported through the storage reporter
// with the file layer's message naming "TagFile_", and the caller goes on.
namespace t4e {

// TF_:VAL as stored: a numeric value right-aligned in the 10 characters, any
// other value as given (clipped to 10).
QString tagValue(const QString& value);

// The job's tags of one operator: record number -> TF_:VAL.
using TagMap = std::unordered_map<int32_t, QString>;

class TagStore {
 public:
  TagStore(Session& session, int32_t user);

  Status open();  // TagFile_, created empty when missing
  void close();
  int32_t user() const { return user_; }
  Session& session() { return session_; }

  // Tags the record with the value: 1 when a row was added, 0 when the row existed
  // (its value is then replaced). A record number or job code of 0 does nothing.
  uint8_t SetTag(int16_t job, int32_t record, const QString& value = {});
  void ClearTag(int16_t job, int32_t record);
  // Untags a tagged record, tags an untagged one as SetTag does.
  void FlipTag(int16_t job, int32_t record, const QString& value = {});
  uint8_t IsTagged(int16_t job, int32_t record);
  // Deletes every row of (operator, job). When the whole file belongs to them (its
  // first and last rows in TF_:PtrKey order do), the file is emptied in one step;
  // the check and the emptying happen inside one change, so no other session can
  // add a row in between. False when the rows could not be deleted: the failure is
  // handed back in *error when given, else reported.
  bool ClearJobTags(int16_t job, Status* error = nullptr);

  int64_t count(int16_t job);
  TagMap tagsOf(int16_t job);

  // One change for the "all" commands: untags `untag` (every tag of the job at once
  // when `untagWholeJob`), tags `tag` with a blank value and blanks the value of the
  // already tagged `blank`. All or nothing; false when the change failed: the
  // failure is handed back in *error when given, else reported. A batch run's
  // choice is one change of untagWholeJob and `tag`: the operator's earlier tags
  // never stay beside it.
  struct Changes {
    bool untagWholeJob = false;
    std::vector<int32_t> untag, tag, blank;
  };
  bool apply(int16_t job, const Changes& changes, Status* error = nullptr);

 private:
  bool find(int16_t job, int32_t record);
  Status insertRow(int16_t job, int32_t record, const QString& value);
  Status removeJobRows(int16_t job);
  void report(Status s);
  bool failed(Status s, Status* error);

  Session& session_;
  int32_t user_;
  File<TagFile> file_;
};

}  // namespace t4e
