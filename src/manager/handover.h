// Moves the list on to the matcher of a new bundle.
#pragma once

#include "manager/manager.h"
#include "manager/selection.h"

namespace tarnel {

// Rebuilds, filters and lays out the list. The special items stay as they are; with
// RESCAN_KEEPSTATE each device item takes over the state of the one that it stands for.
void manager_handover(manager& list, matcher& next, const filter_rules& rules);

}  // namespace tarnel
