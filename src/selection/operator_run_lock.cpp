/*
 * Hands out one shared run lock per operator, lock file and data directory within this process.
 * The first caller takes the underlying RunLock, and later callers get the same holder while
 * someone still keeps it.
 */
#include "selection/operator_run_lock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QMutex>
#include <map>

#include "records/file_messages.h"
#include "records/run_lock.h"
#include "shell/globals.h"

namespace t4e {

struct OperatorRunLock::Held {
  std::unique_ptr<RunLock> lock;
};

namespace {

constexpr int kRetryMs = 25;

struct Registry {
  QMutex mutex;
  // Weak pointers, so the registry itself does not keep a lock alive after its last run lets go.
  std::map<std::pair<QString, int32_t>, std::weak_ptr<OperatorRunLock::Held>> held;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

QString OperatorRunLock::busyText(int32_t user) {
  return QCoreApplication::translate("t4e::OperatorRunLock", "The operator %1 is running another selection or print run")
      .arg(user);
}

std::shared_ptr<OperatorRunLock::Held> OperatorRunLock::take(int32_t user, QString* refusal, int waitMs) {
  const QString lockFile = QDir::current().absoluteFilePath(QString("T4EOPR%1.LCK").arg(user));
  const QString dataDirectory = G().dataPath;
  Registry& r = registry();
  // Held during the wait too: a second thread asking meanwhile waits here, then shares the lock if
  // it was obtained.
  QMutexLocker guard(&r.mutex);
  auto& slot = r.held[{lockFile + '|' + dataDirectory, user}];
  if (std::shared_ptr<Held> shared = slot.lock()) return shared;
  RunLock::Outcome outcome;
  Status error;
  QElapsedTimer waited;
  waited.start();
  std::unique_ptr<RunLock> lock;
  for (;;) {
    lock = RunLock::take(lockFile, dataDirectory, "operator", user, &outcome, &error);
    // Only a busy lock is retried. A wait of 0 gives a single try; 100 ms gives about five, 25 ms
    // apart.
    if (lock || outcome != RunLock::Outcome::Busy || waited.elapsed() >= waitMs) break;
    QThread::msleep(kRetryMs);
  }
  if (!lock) {
    *refusal = outcome == RunLock::Outcome::Busy ? busyText(user) : plainMessageText(error);
    return nullptr;
  }
  auto held = std::make_shared<Held>();
  held->lock = std::move(lock);
  slot = held;
  return held;
}

}  // namespace t4e
