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
// finds it taken is refused at once and changes nothing. Inside one process the
// runs share it (the desktop program's runs keep to one run of a kind at a time).
namespace t4e {

class OperatorRunLock {
 public:
  struct Held;
  // Takes the lock of `user` for the data directory in force, or shares this
  // process's. Null when another process holds it (*refusal: "The operator N is
  // running another selection or print run") or it cannot be tried (*refusal: the
  // file layer's message in plain words).
  static std::shared_ptr<Held> take(int32_t user, QString* refusal);
  // The text of a refusal because another run holds the lock.
  static QString busyText(int32_t user);
};

}  // namespace t4e
