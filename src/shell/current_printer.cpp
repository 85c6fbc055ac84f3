/*
 * Keeps one printer name for the whole process, with a mutex held around each read and write.
 */
#include "shell/current_printer.h"

#include <mutex>

namespace t4e {

namespace {
std::mutex& lock() {
  static std::mutex m;
  return m;
}
QString& name() {
  static QString n;
  return n;
}
}  // namespace

QString currentPrinterName() {
  std::lock_guard<std::mutex> g(lock());
  // The returned copy is made while the lock is still held.
  return name();
}

void setCurrentPrinterName(const QString& printer) {
  std::lock_guard<std::mutex> g(lock());
  name() = printer;
}

}  // namespace t4e
