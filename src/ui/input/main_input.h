// The mouse, the keyboard and drops in the main window.
#pragma once

#include "ui/win32/procedure.h"

namespace tarnel {

void accept_drops(HWND window);

message_result handle_main_input(ui_state& ui, const window_message& message);

}  // namespace tarnel
