// How far an install pass has come, as the list shows it.
#pragma once

#include "manager/manager.h"

namespace tarnel {

// Whether an item in this state shows a progress bar.
bool itembar_isactive(string_id state);

// Brings the header's counts and bar up to date with the items, and returns the bar's value.
int installer_totalprogress(manager& list);

}  // namespace tarnel
