// The window that shows hints and details beside the pointer.
#pragma once

#include "ui/shared/hint_popup.h"

namespace tarnel {

struct ui_state;

constexpr wchar_t POPUP_CLASS[] = L"classPopup";

LRESULT CALLBACK wndproc_popup(HWND window, UINT id, WPARAM wparam, LPARAM lparam);

// For each mouse move in `window`: says what lies under the pointer. The popup appears when that
// window then hears that the pointer rests, and calls popup_reveal.
void popup_show(ui_state& ui, popup_content content, HWND window, POINT pointer);
void popup_reveal(ui_state& ui);
void popup_hide(ui_state& ui);
// Hides it unless another window has taken it over: the news of leaving may come late.
void popup_leave(ui_state& ui, HWND window);

// Moves the table of drivers sideways by a turn of the mouse wheel.
void popup_scroll(ui_state& ui, int wheel_delta);

}  // namespace tarnel
