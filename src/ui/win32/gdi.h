// Owners and guards for GDI, and text as the windows draw it.
#pragma once

#include <string_view>

#include "platform/win32.h"

namespace tarnel {

using unique_bitmap = unique_any<HBITMAP, DeleteObject>;
using unique_dc = unique_any<HDC, DeleteDC>;
using unique_font = unique_any<HFONT, DeleteObject>;
using unique_icon = unique_any<HICON, DestroyIcon>;
using unique_pen = unique_any<HPEN, DeleteObject>;
using unique_region = unique_any<HRGN, DeleteObject>;

constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF WHITE = RGB(255, 255, 255);

// Keeps an object selected for a scope.
class selected {
 public:
  selected(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  selected(const selected&) = delete;
  selected& operator=(const selected&) = delete;
  ~selected() { SelectObject(dc_, previous_); }

  // False when the object could not be selected.
  explicit operator bool() const { return previous_ != nullptr && previous_ != HGDI_ERROR; }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// Narrows the clip for a scope; whatever else is changed meanwhile is undone with it.
class clipped {
 public:
  clipped(HDC dc, const RECT& area) : dc_(dc), saved_(SaveDC(dc)) {
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  }
  clipped(const clipped&) = delete;
  clipped& operator=(const clipped&) = delete;
  ~clipped() { RestoreDC(dc_, saved_); }

 private:
  HDC dc_;
  int saved_;
};

int text_width(HDC dc, std::u16string_view text);
void draw_text(HDC dc, POINT at, COLORREF color, std::u16string_view text);
// Ends in an ellipsis where it would be wider.
void draw_text_within(HDC dc, POINT at, int width, COLORREF color, std::u16string_view text);

// Breaks the text between words, from the top of the area down.
void draw_wrapped_text(HDC dc, RECT area, COLORREF color, std::u16string_view text);
SIZE wrapped_text_size(HDC dc, int width, std::u16string_view text);

}  // namespace tarnel
