#pragma once
// What the files of a session ask of the engine that stores them. A session
// holds one engine for the files of folders (SQLite) and one for the files of
// server locations (PostgreSQL); each file works through the engine that opened it.
#include <QString>
#include <cstdint>
#include <vector>

#include "records/storage.h"

namespace t4e {

class StorageEngine {
 public:
  virtual ~StorageEngine() = default;

  // Opens the physical file for the logical file f (sets its handle), and closes it.
  virtual Status openFile(FileBase& f, const QString& physicalName) = 0;
  virtual void closeFile(FileBase& f) = 0;

  // A change across files: nested calls join the outer one.
  virtual Status begin() = 0;
  virtual Status commit() = 0;
  virtual void rollback() = 0;

  virtual Status insert(FileBase& f) = 0;
  virtual Status update(FileBase& f) = 0;
  virtual Status remove(FileBase& f) = 0;
  virtual Status fetch(FileBase& f, int key, const std::vector<KeyValue>& values) = 0;
  virtual Status readChunk(FileBase& f, bool forward) = 0;
  virtual int64_t count(FileBase& f, bool inRange) = 0;
  virtual int64_t countBefore(FileBase& f, const std::vector<KeyValue>& start) = 0;
  virtual Status removeRange(FileBase& f) = 0;
  // Every marks->step-th record of f's current order and range (storage.h).
  virtual Status keyMarks(FileBase& f, KeyMarks* marks) = 0;
};

}  // namespace t4e
