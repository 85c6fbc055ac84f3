/*
 * Holds the one notifier, created on first use and never deleted.
 */
#include "maintenance/stored_changes.h"

namespace t4e {

StoredChanges& StoredChanges::instance() {
  static StoredChanges* notices = new StoredChanges;
  return *notices;
}

}  // namespace t4e
