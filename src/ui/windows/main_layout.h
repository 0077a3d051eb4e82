// Sizes the main window and places what is in it.
#pragma once

#include "platform/win32.h"

namespace tarnel {

struct ui_state;

void lay_out_main_window(ui_state& ui);
void centre_main_window(const ui_state& ui);

// The answers to WM_SIZING and WM_WINDOWPOSCHANGING.
void limit_sizing(WPARAM edge, RECT& proposed);
void limit_placing(WINDOWPOS& proposed);

}  // namespace tarnel
