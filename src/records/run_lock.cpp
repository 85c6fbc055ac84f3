#include "records/run_lock.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <libpq-fe.h>
#include <unistd.h>

#include "records/file_modes.h"
#include "records/pg_location.h"
#include "records/storage_pg.h"

namespace t4e {
namespace {

Status lockError(const QString& file, const QString& why) {
  Status s;
  s.message = msg::AccessDenied;
  s.file = file;
  s.errorText = why;
  return s;
}

// An open-file lock of the whole file: owned by this open, not by the process.
bool lockWhole(int fd, bool* busy) {
  struct flock l {};
  l.l_type = F_WRLCK;
  l.l_whence = SEEK_SET;
  if (fcntl(fd, F_OFD_SETLK, &l) == 0) return true;
  *busy = errno == EAGAIN || errno == EACCES;
  return false;
}

}  // namespace

RunLock::~RunLock() {
  if (server_) PQfinish(static_cast<PGconn*>(server_));
  if (fd_ >= 0) close(fd_);  // closing the file lets its lock go
}

std::unique_ptr<RunLock> RunLock::take(const QString& lockFile, const QString& dataDirectory, const QString& name,
                                       int32_t number, Outcome* outcome, Status* error) {
  std::unique_ptr<RunLock> lock(new RunLock);
  *outcome = Outcome::Failed;
  const QByteArray path = QFile::encodeName(lockFile);
  lock->fd_ = open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (lock->fd_ >= 0) setNewFileMode(lockFile);  // made now: the mode of what the program makes there
  else if (errno == EEXIST) lock->fd_ = open(path.constData(), O_RDWR | O_CLOEXEC);
  if (lock->fd_ < 0) {
    *error = lockError(lockFile, QString::fromLocal8Bit(std::strerror(errno)));
    return nullptr;
  }
  bool busy = false;
  if (!lockWhole(lock->fd_, &busy)) {
    if (busy) *outcome = Outcome::Busy;
    else *error = lockError(lockFile, QString::fromLocal8Bit(std::strerror(errno)));
    return nullptr;
  }
  ServerLocation location;
  if (isServerLocation(dataDirectory) && parseServerLocation(dataDirectory, &location)) {
    QString why;
    PGconn* c = connectToLocation(location, &why);
    if (!c) {
      *error = lockError(withoutPassword(location.text()), why);
      return nullptr;
    }
    lock->server_ = c;
    // One number of the server's advisory locks for (schema, name, number): the
    // schema and name hashed by the server itself, so every station agrees.
    const QByteArray key = ("t4e " + location.schema + ' ' + name).toUtf8();
    const QByteArray n = QByteArray::number(number);
    const char* values[] = {key.constData(), n.constData()};
    PGresult* r = PQexecParams(c, "SELECT pg_try_advisory_lock((hashtext($1)::bigint << 32) | ($2::bigint & 4294967295))",
                               2, nullptr, values, nullptr, nullptr, 0);
    const bool answered = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
    const bool taken = answered && QByteArray(PQgetvalue(r, 0, 0)) == "t";
    if (!answered) why = pgErrorText(c, r);
    PQclear(r);
    if (!answered) {
      *error = lockError(withoutPassword(location.text()), why);
      return nullptr;
    }
    if (!taken) {
      *outcome = Outcome::Busy;
      return nullptr;
    }
  }
  *outcome = Outcome::Taken;
  return lock;
}

}  // namespace t4e
