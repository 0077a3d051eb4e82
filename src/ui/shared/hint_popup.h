// The popup as the windows that call it keep it: what it shows, and where.
#pragma once

#include "ui/win32/canvas.h"

namespace tarnel {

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

}  // namespace tarnel
