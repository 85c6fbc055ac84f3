/*
 * Holds the one pointer to the context the records layer asks for its data places, stored
 * directory and language. recordsContext() gives the context handed in or, while none is set, a
 * fallback kept in memory, whose mutex lets several threads read and change it.
 */
#include "records/records_context.h"

#include <atomic>
#include <mutex>

namespace t4e {
namespace {

// The records layer's own values, in use until the layer above hands in its context.
class OwnContext : public RecordsContext {
 public:
  DataPlaces places() const override {
    std::lock_guard<std::mutex> guard(lock_);
    return places_;
  }
  void setPlaces(const DataPlaces& places, bool) override {
    std::lock_guard<std::mutex> guard(lock_);
    places_ = places;
  }
  QString storedDataPath() const override {
    std::lock_guard<std::mutex> guard(lock_);
    // Until a directory is stored, the working directory stands in for it.
    return stored_.isEmpty() ? places_.startDir : stored_;
  }
  bool storeDataPath(const QString& dir) override {
    std::lock_guard<std::mutex> guard(lock_);
    stored_ = dir;
    return true;
  }
  int language() const override { return 0; }

 private:
  mutable std::mutex lock_;
  DataPlaces places_;
  QString stored_;
};

std::atomic<RecordsContext*>& current() {
  static std::atomic<RecordsContext*> context{nullptr};
  return context;
}

}  // namespace

void setRecordsContext(RecordsContext* context) { current().store(context); }

RecordsContext& recordsContext() {
  if (RecordsContext* c = current().load()) return *c;
  static OwnContext own;
  return own;
}

}  // namespace t4e
