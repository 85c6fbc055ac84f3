#pragma once
#include <QString>
#include <cstdint>
#include <memory>

#include "records/status.h"

// The run lock of an operator: every run that writes or reads an operator's tag
// rows or print queue (the selections, slips, labels, reports, filing, copy) holds
// it from its selection to its last page, so two runs of one operator never
// rewrite each other's rows. Across processes and stations it is a RunLock
// (records/run_lock.h): the working directory's lock file of the operator and, on
// a server location, the server's lock of the office and operator. A run that
// finds it taken waits at most the time it is given (a batch run: a few seconds,
// so that two scripts started together run one after the other), then is
// refused and changes nothing. Inside one process the runs share it (the desktop
// program's runs keep to one run of a kind at a time).
namespace t4e {

class OperatorRunLock {
 public:
  struct Held;
  // Takes the lock of `user` for the data directory in force, or shares this
  // process's, waiting up to `waitMs` for another process to let it go. Null when
  // another process holds it (*refusal: "The operator N is running another
  // selection or print run") or it cannot be tried (*refusal: the file layer's
  // message in plain words).
  static std::shared_ptr<Held> take(int32_t user, QString* refusal, int waitMs = 0);
  // The text of a refusal because another run holds the lock.
  static QString busyText(int32_t user);
};

}  // namespace t4e
