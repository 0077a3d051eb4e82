// A rescan as the window sees it: the request, and the arrival of the new bundle.
#pragma once

#include "platform/win32.h"

namespace tarnel {

struct ui_state;

void on_device_change(const ui_state& ui, WPARAM wparam, LPARAM lparam);

// Does nothing unless gui_handover has brought a bundle since the last call.
void on_bundle_ready(ui_state& ui);

}  // namespace tarnel
