// Which items are shown, and which are ticked.
#pragma once

#include <cstdint>

#include "manager/manager.h"

namespace tarnel {

// Shows the items that the FILTER_ bits admit, and unticks those that end up hidden.
void manager_filter(manager& list, std::uint32_t filters);

// Flips a tick, keeping at most one for each device. This and the next two do nothing while an
// install pass waits for a download. An index outside the list is ignored.
void manager_toggle(manager& list, int index);
void manager_selectall(manager& list);
void manager_selectnone(manager& list);

// Shows or hides the alternatives of the item's device.
void manager_expand(manager& list, int index);

// The tick of SLOT_RESTOREPNT is the restore-point option, also for the options panel.
void manager_setrestorepnt(manager& list, bool on);

// Drops the results of an install pass and asks for a fresh list.
void manager_clear(manager& list);

// How many drivers a device's group offers.
int manager_groupsize(const manager& list, int group);

// How many device items are ticked.
int manager_countticked(const manager& list);

}  // namespace tarnel
