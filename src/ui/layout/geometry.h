// Where the theme puts the windows. This is arithmetic only; nothing here touches a window.
#pragma once

#include "platform/win32.h"
#include "vault/theme.h"

namespace tarnel {

constexpr int width_of(const RECT& rect) {
  return rect.right - rect.left;
}
constexpr int height_of(const RECT& rect) {
  return rect.bottom - rect.top;
}
constexpr SIZE size_of(const RECT& rect) {
  return {width_of(rect), height_of(rect)};
}
constexpr RECT rect_at(POINT corner, SIZE size) {
  return {corner.x, corner.y, corner.x + size.cx, corner.y + size.cy};
}
constexpr POINT operator+(POINT a, POINT b) {
  return {a.x + b.x, a.y + b.y};
}
constexpr POINT operator-(POINT a, POINT b) {
  return {a.x - b.x, a.y - b.y};
}
constexpr bool operator==(SIZE a, SIZE b) {
  return a.cx == b.cx && a.cy == b.cy;
}

inline POINT theme_point(theme_key x, theme_key y) {
  return {theme_length(x), theme_length(y)};
}
inline SIZE theme_size(theme_key width, theme_key height) {
  return {theme_length(width), theme_length(height)};
}

// A negative offset counts from the far edge of the client area, and a negative size reaches to
// that many pixels before it.
RECT place_in_client(POINT offset, SIZE size, SIZE client);

// The list window within the main window.
RECT list_place(SIZE client);

// Pushes the dragged edge of a window (a WMSZ_ value) back out to the minimum size.
RECT keep_minimum_size(RECT proposed, WPARAM edge, SIZE minimum);

// Where the main window goes when it is proposed a place: a theme too large for the work area
// gets all of that, less a margin.
RECT fit_to_work_area(const RECT& proposed, SIZE themed, const RECT& work_area);

// Beside the pointer and inside the work area, all in screen coordinates.
RECT popup_place(POINT pointer, SIZE content, const RECT& work_area);

}  // namespace tarnel
