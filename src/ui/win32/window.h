// Small things that every window asks of Windows.
#pragma once

#include "platform/win32.h"

namespace tarnel {

SIZE client_size(HWND window);
RECT screen_rect(HWND window);
RECT primary_work_area();
void move_window(HWND window, const RECT& place);

// The point of a mouse message.
POINT mouse_point(LPARAM lparam);
POINT to_screen(HWND window, POINT client_point);
// In the window's client coordinates.
POINT cursor_in(HWND window);

void set_cursor(const wchar_t* system_cursor);
// Makes the window under the cursor see a mouse move, so that it chooses its hint again.
void nudge_cursor();

bool ask_yes_or_no(const std::u16string& title, const std::u16string& question);

}  // namespace tarnel
