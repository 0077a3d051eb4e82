// Which items are shown, and which are ticked.
#pragma once

#include <cstdint>

#include "core/options.h"
#include "manager/manager.h"

namespace tarnel {

// What the filter is told. Its callers read it from the options when they filter, since the window
// changes some of them as it runs.
struct filter_rules {
  std::uint32_t filters = FILTER_DEFAULT;  // the FILTER_ bits
  bool weighs_lead_only = false;           // "-filtersp": only each device's best driver may show
  bool shows_pack_names = false;           // FLAG_SHOWDRPNAMES2: a pack's name heads its drivers
  bool allows_restore_point = true;        // cleared by "-norestorepnt"
};

filter_rules filter_rules_of(const options_record& chosen);

// Shows the items that the rules admit, and unticks those that end up hidden.
void manager_filter(manager& list, const filter_rules& rules);

// Flips a tick, keeping at most one for each device. This and the next two do nothing while an
// install pass waits for a download. An index outside the list is ignored.
void manager_toggle(manager& list, int index);
void manager_selectall(manager& list);
void manager_selectnone(manager& list);

// Shows or hides the alternatives of the item's device.
void manager_expand(manager& list, int index);

// The tick of SLOT_RESTOREPNT is the restore-point option, also for the options panel.
void manager_setrestorepnt(manager& list, bool on);

// Drops the results of an install pass, filters again and asks for a fresh list.
void manager_clear(manager& list, const filter_rules& rules);

// How many drivers a device's group offers.
int manager_groupsize(const manager& list, int group);

// How many device items are ticked.
int manager_countticked(const manager& list);

}  // namespace tarnel
