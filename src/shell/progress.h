#pragma once
#include <cstdint>
#include <functional>

namespace t4e {

// How a long pass reports how far it is: `done` of `total` units. It returns false
// when the operator asked to stop; the pass then ends at its next safe point.
using Progress = std::function<bool(int64_t done, int64_t total)>;

}  // namespace t4e
