// A monitor's size, from the EDID block in which it describes itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/state.h"

namespace tarnel {

// What a device ID such as MONITOR\TRN0A2F\{class}\0001 says.
struct monitor_identity {
  std::u16string id;          // the maker's three letters and the product code
  std::u16string driver_key;  // tells apart monitors of one kind
};

std::optional<monitor_identity> split_monitor_id(std::u16string_view device_id);

// Nothing when the block is too short or belongs to another kind of monitor.
std::optional<monitor_size> edid_size(std::string_view edid, std::u16string_view monitor_id);

}  // namespace tarnel
