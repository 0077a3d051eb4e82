// A rescan as the window sees it: the request, and the arrival of the new bundle.
#pragma once

#include "manager/live_list.h"
#include "platform/win32.h"

namespace tarnel {

struct ui_state;

// For the bundle thread: returns once the list has moved on to `next`, window or no window. A
// window that opens later learns of it then.
void gui_handover(live_list& live, matcher& next);

void on_device_change(const ui_state& ui, WPARAM wparam, LPARAM lparam);

// Does nothing unless gui_handover has brought a bundle since the last call.
void on_bundle_ready(ui_state& ui);

}  // namespace tarnel
