// Makes an installed driver comparable with the candidates, by finding the model line that it was
// installed from in Windows' own copy of its .inf file.
#pragma once

#include "state/state.h"

namespace tarnel {

// Fills rank, feature, catflags and catalog of every installed driver of a freshly scanned state.
void state_analysedrivers(state& machine);

}  // namespace tarnel
