// For every device of a state, the drivers of a collection that fit it, scored and in order.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/heap.h"
#include "index/collection.h"
#include "matcher/hwidmatch.h"
#include "state/state.h"

namespace tarnel {

struct matcher {
  matcher(const tarnel::state& machine, const tarnel::collection& packs)
      : state(machine), collection(packs) {}
  matcher(const matcher&) = delete;
  matcher& operator=(const matcher&) = delete;

  const tarnel::state& state;
  const tarnel::collection& collection;
  heap<devicematch> devicematches{ID_MATCHER};  // in the order of the state's devices
  heap<hwidmatch> hwidmatches{ID_MATCHER};
  std::string marker;  // names the folders of this maker's notebooks, such as "Acer_nb"
};

// Finds and judges the candidates.
void matcher_populate(matcher& matches);
// Puts each device's candidates in order, best first, and marks the duplicates.
void matcher_sort(matcher& matches);

inline std::span<hwidmatch> candidates_of(matcher& matches, const devicematch& device) {
  return std::span{matches.hwidmatches}.subspan(device.first, device.count);
}

inline std::span<const hwidmatch> candidates_of(const matcher& matches, const devicematch& device) {
  return std::span{matches.hwidmatches}.subspan(device.first, device.count);
}

}  // namespace tarnel
