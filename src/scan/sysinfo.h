// What Windows says about the machine as a whole.
#pragma once

#include <cstdint>
#include <string>

#include "state/state.h"

namespace tarnel {

// Fills a new state's version, width, locale, battery, monitors and folders, and applies the
// emulation options.
void state_getsysinfo_fast(state& machine);

// What WMI knows. It is gathered apart from the state, which the device scan fills meanwhile.
struct board_info {
  std::u16string manuf, model, product, cs_manuf, cs_model;
  std::int32_t chassis = 0;
};

board_info state_getsysinfo_slow();
void state_setboard(state& machine, const board_info& board);

}  // namespace tarnel
