#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "selection/listing.h"
#include "selection/tag_store.h"

// The commands of a selection window that walk its listed rows: tag all, untag
// all, flip all, and the search for the previous or next tagged row. They cover
// exactly the rows the list shows (same range, same job filter, same only-tagged
// view). The walks read first and then store every change in one change of the
// tag file, as set-based work where the result allows it (untagging every tag of
// the job is one delete).
namespace t4e {

// Called after every 10 rows read, so the interface can repaint and stay alive.
using Breathe = std::function<void()>;

// Calls visit(record number) for each listed row, in list order. The failure of
// a read that ended the walk before the end of the list, else success.
Status forEachListed(Listing& listing, const TagMap& tags, const std::function<void(int32_t)>& visit,
                     const Breathe& breathe = {});

// Each changes nothing when a row of the list cannot be read, and hands back the
// failure of that read, or the failure to store the change.
Status tagAll(Listing& listing, TagStore& store, const Breathe& breathe = {});
Status untagAll(Listing& listing, TagStore& store, const Breathe& breathe = {});
Status flipAll(Listing& listing, TagStore& store, const Breathe& breathe = {});
// The name the filing run knows tagAll() by.
Status tagEveryListed(Listing& listing, TagStore& store, const Breathe& breathe = {});

enum class Direction { Backward, Forward };
// The first tagged listed row after (Forward) or before (Backward) the row `from`
// in list order; from = 0 starts at the top (Forward) or the bottom (Backward).
// Empty when the end of the list comes first, or when a row cannot be read: then
// `readError` (when given) holds why, never taken for the end of the list.
std::optional<int32_t> findTagged(Listing& listing, TagStore& store, int32_t from, Direction d,
                                  const Breathe& breathe = {}, Status* readError = nullptr);

}  // namespace t4e
