#include "selection/tag_walks.h"

#include <algorithm>

#include "records/file_walk.h"
#include "selection/key_order.h"

namespace t4e {
namespace {

constexpr int kBreatheEvery = 10;
// How far the tagged search reads row by row before it turns to the tags
// themselves: at least this many rows, and at least as many as there are tags, so
// its cost stays in proportion to the number of tags whatever the file's size.
constexpr int64_t kShortWalk = 16;

class Breather {
 public:
  explicit Breather(const Breathe& b) : breathe_(b) {}
  void row() {
    if (breathe_ && ++rows_ % kBreatheEvery == 0) breathe_();
  }

 private:
  const Breathe& breathe_;
  int64_t rows_ = 0;
};

}  // namespace

Status forEachListed(Listing& listing, const TagMap& tags, const std::function<void(int32_t)>& visit,
                     const Breathe& breathe) {
  Breather b(breathe);
  listing.rewind();
  FileWalk walk(listing.file());
  while (walk.next()) {
    b.row();
    if (!listing.accepts()) continue;
    const int32_t n = listing.recordNumber();
    if (listing.onlyTagged() && !tags.count(n)) continue;
    visit(n);
  }
  return walk.status();
}

Status tagEveryListed(Listing& listing, TagStore& store, const Breathe& breathe) {
  return tagAll(listing, store, breathe);
}

Status tagAll(Listing& listing, TagStore& store, const Breathe& breathe) {
  const TagMap tags = store.tagsOf(listing.job());
  TagStore::Changes c;
  const Status s = forEachListed(listing, tags, [&](int32_t n) {
    auto it = tags.find(n);
    if (it == tags.end()) c.tag.push_back(n);
    else if (!it->second.isEmpty()) c.blank.push_back(n);
  }, breathe);
  if (!s.ok()) return s;
  Status unchanged;
  if ((!c.tag.empty() || !c.blank.empty()) && !store.apply(listing.job(), c, &unchanged)) return unchanged;
  return {};
}

Status untagAll(Listing& listing, TagStore& store, const Breathe& breathe) {
  const TagMap tags = store.tagsOf(listing.job());
  if (tags.empty()) return {};
  TagStore::Changes c;
  const Status s = forEachListed(listing, tags, [&](int32_t n) {
    if (tags.count(n)) c.untag.push_back(n);
  }, breathe);
  if (!s.ok()) return s;
  c.untagWholeJob = c.untag.size() == tags.size();
  Status unchanged;
  if (!c.untag.empty() && !store.apply(listing.job(), c, &unchanged)) return unchanged;
  return {};
}

Status flipAll(Listing& listing, TagStore& store, const Breathe& breathe) {
  const TagMap tags = store.tagsOf(listing.job());
  TagStore::Changes c;
  const Status s = forEachListed(listing, tags, [&](int32_t n) {
    (tags.count(n) ? c.untag : c.tag).push_back(n);
  }, breathe);
  if (!s.ok()) return s;
  c.untagWholeJob = !tags.empty() && c.untag.size() == tags.size();
  Status unchanged;
  if ((!c.tag.empty() || !c.untag.empty()) && !store.apply(listing.job(), c, &unchanged)) return unchanged;
  return {};
}

std::optional<int32_t> findTagged(Listing& listing, TagStore& store, int32_t from, Direction d,
                                  const Breathe& breathe, Status* readError) {
  const TagMap tags = store.tagsOf(listing.job());
  if (tags.empty()) return std::nullopt;
  FileBase& f = listing.file();
  const RecordLayout& layout = f.layout();
  const int key = listing.key();
  const bool forward = d == Direction::Forward;

  // Where the search starts: the key of the row `from`, or an end of the list.
  std::optional<std::vector<KeyValue>> start;
  const bool fromListed = from != 0 && listing.fetchListable(from);
  const int64_t fromRowId = f.rowId();
  listing.rewind();
  if (fromListed) {
    start = f.keyValues(f.buffer());
    f.seekAt(f.buffer(), fromRowId);
  } else if (!forward) {
    f.seekLast();
  }

  // Near rows first, read in order; in an order that cannot be compared in
  // memory, every row up to the end.
  Breather b(breathe);
  const bool comparable = ordersByCharacterCodes(layout, key);
  const int64_t walk = std::max<int64_t>(kShortWalk, int64_t(tags.size()));
  for (int64_t i = 0; !comparable || i < walk; ++i) {
    Status s;
    if (readStep(f, &s, forward) != ReadStep::Row) {
      if (readError && !s.ok()) *readError = s;
      return std::nullopt;
    }
    b.row();
    if (listing.accepts() && tags.count(listing.recordNumber())) return listing.recordNumber();
  }

  // Far away: the nearest of the tagged rows themselves.
  std::optional<std::vector<KeyValue>> best;
  int32_t bestRecord = 0;
  for (const auto& [record, value] : tags) {
    b.row();
    if (!listing.fetchListable(record)) continue;
    listing.rewind();
    std::vector<KeyValue> k = f.keyValues(f.buffer());
    const int sign = forward ? 1 : -1;
    if (start && sign * compareKeyValues(layout, key, k, *start) <= 0) continue;
    if (best && sign * compareKeyValues(layout, key, k, *best) >= 0) continue;
    best = std::move(k);
    bestRecord = record;
  }
  listing.rewind();
  if (!best) return std::nullopt;
  return bestRecord;
}

}  // namespace t4e
