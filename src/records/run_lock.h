#pragma once
#include <QString>
#include <cstdint>
#include <memory>

#include "records/status.h"

// A lock that one process at a time holds, released when the holder lets it go or
// ends in any way (a kill included), so a dead run never leaves it taken:
// - a lock file of the working directory, locked by the kernel (an open-file
//   lock: every process that shares the directory, also over a network file
//   system, sees it; two holders inside one process exclude each other too);
// - on a server location, also the server's advisory lock of the office's schema
//   and the lock's name and number, held by a connection of its own: stations
//   that share the data are kept apart even when each has its own working
//   directory. The server lets it go when the connection ends.
namespace t4e {

class RunLock {
 public:
  ~RunLock();
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;

  enum class Outcome { Taken, Busy, Failed };
  // Tries once, without waiting. `lockFile`: the lock file's path (created when
  // missing); `dataDirectory`: the data directory text (a server location takes the
  // server's lock too); `name` and `number` key the server's lock. Failed: *error
  // tells why the lock could not be tried.
  static std::unique_ptr<RunLock> take(const QString& lockFile, const QString& dataDirectory, const QString& name,
                                       int32_t number, Outcome* outcome, Status* error);

 private:
  RunLock() = default;
  int fd_ = -1;
  void* server_ = nullptr;  // the connection that holds the server's lock
};

}  // namespace t4e
