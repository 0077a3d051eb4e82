// The machine, its devices and their candidates as the log shows them.
#pragma once

#include "matcher/matcher.h"

namespace tarnel {

// Each writes what its bits of log_verbose ask for.
void state_print(const state& machine, const match_rules& rules);
void matcher_print(const matcher& matches);

void device_print(const device& device, const state& machine);
void driver_print(const driver& installed, const state& machine, const match_rules& rules);

// A candidate as one table row, and as a block of lines.
void hwidmatch_print(const hwidmatch& match);
void hwidmatch_print_hr(const hwidmatch& match);

}  // namespace tarnel
