// For every device of a state, the drivers of a collection that fit it, scored and in order.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/heap.h"
#include "index/collection.h"
#include "matcher/hwidmatch.h"
#include "matcher/match_rules.h"
#include "state/state.h"

namespace tarnel {

struct matcher {
  matcher(const tarnel::state& machine, const tarnel::collection& packs, match_rules chosen)
      : state(machine), collection(packs), rules(chosen) {}
  matcher(const matcher&) = delete;
  matcher& operator=(const matcher&) = delete;

  const tarnel::state& state;
  const tarnel::collection& collection;
  match_rules rules;                            // as the options stood when the matcher was made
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
