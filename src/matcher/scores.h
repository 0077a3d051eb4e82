// The numbers by which a driver is judged. Candidates and installed drivers share one formula, so
// their scores compare directly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "matcher/hwidmatch.h"
#include "matcher/match_rules.h"
#include "state/state.h"

namespace tarnel {

// Where an ID stands among a device's IDs.
struct id_place {
  bool is_hardware_id;  // else a compatible ID
  std::int32_t index;   // -1 when it is in neither list
};

// `position` is the ID's place on its model line.
std::int32_t calc_rank(id_place place, std::int32_t position);

// Bit k is set when the .inf names a catalog under version_key k.
std::uint32_t calc_catflags(const hwidmatch& match);

struct score_parts {
  std::uint32_t catflags;
  std::int32_t feature;
  std::int32_t rank;
  bool has_nt_section;
};

// Lower is better.
std::uint32_t calc_score(const score_parts& parts, const state& machine, const match_rules& rules);
std::uint32_t driver_calcscore(const driver& installed, const state& machine,
                               const match_rules& rules);

// Where the ID that the driver was installed for stands among the device's.
id_place device_findhwid(const device& device, const driver& installed, const state& machine);

// For a models section such as "intel.ntamd64.6.1"; 0 when it is not meant for this Windows.
std::int32_t calc_decorscore(std::string_view section, const state& machine);

// For an .inf's folder inside its pack.
std::int32_t calc_markerscore(const state& machine, std::string_view folder);
bool markers_fit(std::int32_t markerscore);

// Chooses and logs the marker of the machine's maker; empty when it names none.
std::string matcher_calcmarker(const state& machine);

}  // namespace tarnel
