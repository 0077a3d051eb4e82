// The window of the driver list: it scrolls the items, and turns the mouse into hints and ticks.
#pragma once

#include "platform/win32.h"

namespace tarnel {

struct ui_state;

constexpr wchar_t FIELD_CLASS[] = L"classField";

LRESULT CALLBACK wndproc_field(HWND window, UINT id, WPARAM wparam, LPARAM lparam);

// One step of the animation. False when the list has come to rest.
bool animate_list(ui_state& ui);

}  // namespace tarnel
