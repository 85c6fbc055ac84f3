/*
 * Sorts the outcome of a read into record, end or error, so that a failed read cannot pass for the
 * end of a range.
 */
#include "records/file_walk.h"

namespace t4e {

ReadStep readStep(FileBase& f, Status* error, bool forward) {
  const Status s = forward ? f.next() : f.previous();
  if (s.ok()) {
    *error = {};
    return ReadStep::Row;
  }
  if (s.endOfFile()) {
    *error = {};
    return ReadStep::End;
  }
  *error = s;
  if (error->file.isEmpty()) error->file = f.name();
  return ReadStep::Error;
}

// The first call reads because last_ starts as Row. An unusable record ends the walk too; a loop
// on readStep() can go past it.
bool FileWalk::next() {
  if (last_ != ReadStep::Row) return false;  // a walk ends once, at its end or its error
  last_ = readStep(file_, &status_, forward_);
  return last_ == ReadStep::Row;
}

ReadStep lookupStep(const Status& fetched, Status* error) {
  if (fetched.ok()) {
    *error = {};
    return ReadStep::Row;
  }
  if (fetched.notFound()) {
    *error = {};
    return ReadStep::End;
  }
  *error = fetched;
  return ReadStep::Error;
}

}  // namespace t4e
