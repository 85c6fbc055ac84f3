// Connections that closed sessions leave for the next session of the same
// location: opening a window then costs no new connection and no new check of
// the tables. A connection is kept only when it is healthy and outside any
// change, and only for the process that opened it (a child made by fork() shares
// its socket and must not use it).
#include <QMutex>
#include <map>
#include <unistd.h>
#include <vector>

#include "records/storage_pg.h"

namespace t4e {
namespace {

constexpr size_t kKeptPerLocation = 8;

struct Pool {
  QMutex mutex;
  pid_t owner = getpid();
  std::map<QString, std::vector<std::unique_ptr<PgConnection>>> idle;
  ~Pool() {
    if (owner != getpid()) {
      for (auto& [text, list] : idle)
        for (auto& c : list) (void)c.release();  // the parent's: left untouched
      return;
    }
    for (auto& [text, list] : idle)
      for (auto& c : list) PQfinish(c->conn);
  }
};

Pool& pool() {
  static Pool p;
  return p;
}

// After fork(): the parent's connections are not this process's to use.
void forgetParentsConnections(Pool& p) {
  if (p.owner == getpid()) return;
  for (auto& [text, list] : p.idle)
    for (auto& c : list) (void)c.release();
  p.idle.clear();
  p.owner = getpid();
}

}  // namespace

std::unique_ptr<PgConnection> takePooledConnection(const QString& location) {
  Pool& p = pool();
  QMutexLocker lock(&p.mutex);
  forgetParentsConnections(p);
  auto it = p.idle.find(location);
  if (it == p.idle.end() || it->second.empty()) return nullptr;
  std::unique_ptr<PgConnection> c = std::move(it->second.back());
  it->second.pop_back();
  return c;
}

void poolConnection(std::unique_ptr<PgConnection> c) {
  if (!c) return;
  Pool& p = pool();
  QMutexLocker lock(&p.mutex);
  forgetParentsConnections(p);
  auto& list = p.idle[c->location.text()];
  const bool healthy = PQstatus(c->conn) == CONNECTION_OK && PQtransactionStatus(c->conn) == PQTRANS_IDLE;
  if (!healthy || c->inChange || list.size() >= kKeptPerLocation || c->opener != getpid()) {
    if (c->opener == getpid()) PQfinish(c->conn);
    return;
  }
  c->refs = 0;
  // The next session checks its tables again: what was added to them meanwhile
  // (a trigger, a column, a revoked right) is found on its first open.
  c->checkedTables.clear();
  c->pending.clear();
  c->lastNumber.clear();
  list.push_back(std::move(c));
}

}  // namespace t4e
