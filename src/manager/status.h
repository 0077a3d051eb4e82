// How an item reads and which theme box it is drawn in.
#pragma once

#include <string>

#include "manager/manager.h"
#include "manager/selection.h"
#include "vault/boxes.h"

namespace tarnel {

// The status line of a driver, or of a device without one.
std::u16string str_status(const itembar& item);

box_id box_status(const manager& list, int index);

// Logs the shown items, with LOG_VERBOSE_MANAGER.
void manager_print(const manager& list);

// Turns the list into a sample of every box and state, for the authors of themes. The samples are
// the items' own: the bundle's candidates stay as they are. It lasts until the next rescan, and
// filters with the rules but for their filter word.
void manager_testitems(manager& list, filter_rules rules);

}  // namespace tarnel
