// The window that shows hints and details beside the pointer.
#pragma once

#include "ui/win32/canvas.h"

namespace tarnel {

struct ui_state;

constexpr wchar_t POPUP_CLASS[] = L"classPopup";

enum popup_type {
  POPUP_NONE,
  POPUP_TEXT,
  POPUP_SYSINFO,
  POPUP_DRVCMP,
  POPUP_DRVLIST,
  POPUP_ABOUT,
  POPUP_DOWNLOAD,
};

struct popup_content {
  popup_type type = POPUP_NONE;
  int id = 0;  // a string_id for a text, an item's index for the two driver pages
  bool operator==(const popup_content&) const = default;
};

struct hint_popup {
  HWND window = nullptr;
  canvas buffer;
  popup_content content;
  HWND tracked = nullptr;  // the window that the pointer was last seen in
  POINT pointer{};         // on the screen
  SIZE size{};             // what the content needs
  int xscroll = 0;         // of the table of drivers; never positive
};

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
