// The devices that are present, through SetupAPI, and their installed drivers, from the registry.
#pragma once

#include "state/state.h"

namespace tarnel {

// The state's fast system information must have been filled.
void state_scandevices(state& machine);

}  // namespace tarnel
