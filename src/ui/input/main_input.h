// The mouse, the keyboard and drops in the main window.
#pragma once

#include "ui/shared/procedure.h"

namespace tarnel {

using message_filter_function = BOOL WINAPI(UINT message, DWORD action);

// Windows before Vista has no `change_filter`, and needs none.
void accept_drops(HWND window, message_filter_function* change_filter);
void accept_drops(HWND window);

message_result handle_main_input(ui_state& ui, const window_message& message);

}  // namespace tarnel
