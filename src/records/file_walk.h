#pragma once
#include "records/storage.h"

// The one reading step of every walk over a file. A read that was not ok is either
// the end of the range or an error, and the two are never confused: a walk that
// stops on an error hands back the file layer's message naming the file, the
// record and the field.
namespace t4e {

// What one step of a walk read.
enum class ReadStep {
  Row,    // the file's buffer holds the record read
  End,    // no more records in the current range
  Error,  // the read failed; the status tells why
};

// Reads the next (forward) or previous record of `f`. On Error, *error receives the
// file layer's message; for a record that cannot be used (error->unusableRecord) the
// next step goes on past it. On Row and End, *error is cleared.
ReadStep readStep(FileBase& f, Status* error, bool forward = true);

// A walk over the current range of a file, for loops:
//   FileWalk walk(payers);
//   while (walk.next()) { ... payers.rec ... }
//   if (!walk.status().ok()) return walk.status();
class FileWalk {
 public:
  explicit FileWalk(FileBase& f, bool forward = true) : file_(f), forward_(forward) {}
  // True with a record in the buffer; false at the end or on an error.
  bool next();
  // Ok at the end of the range; the error that stopped the walk otherwise.
  const Status& status() const { return status_; }
  // True once the walk reached the end of the range without an error.
  bool atEnd() const { return last_ == ReadStep::End; }

 private:
  FileBase& file_;
  bool forward_;
  Status status_;
  ReadStep last_ = ReadStep::Row;
};

// A lookup of one record: Row when found, End when the record is absent (the only
// case that means "not found"), Error with the file layer's message otherwise.
ReadStep lookupStep(const Status& fetched, Status* error);

}  // namespace t4e
