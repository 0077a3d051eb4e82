// The sizes of the monitors that are in use, which help to tell a laptop from a desktop.
#pragma once

#include <vector>

#include "state/state.h"

namespace tarnel {

// One for each display adapter whose monitor states its size.
std::vector<monitor_size> scan_monitors();

}  // namespace tarnel
