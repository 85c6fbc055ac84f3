#pragma once
// Collecting what the storage layer tells the operator while it works.
#include <QList>

#include "records/storage.h"

// Records the number of every message the storage layer shows or asks (it answers
// "no" to every question).
struct RecordingReporter : t4e::StorageReporter {
  QList<int> messages;
  void notify(const t4e::Status& s) override { messages << s.message; }
  bool ask(const t4e::Status& s) override { messages << s.message; return false; }
};
