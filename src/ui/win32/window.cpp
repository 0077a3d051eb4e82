#include "ui/win32/window.h"

#include <windowsx.h>

#include "ui/layout/geometry.h"

namespace tarnel {

SIZE client_size(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return size_of(client);
}

RECT screen_rect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

RECT primary_work_area() {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

void move_window(HWND window, const RECT& place) {
  MoveWindow(window, place.left, place.top, width_of(place), height_of(place), TRUE);
}

POINT mouse_point(LPARAM lparam) {
  return {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
}

POINT to_screen(HWND window, POINT client_point) {
  ClientToScreen(window, &client_point);
  return client_point;
}

POINT cursor_in(HWND window) {
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(window, &cursor);
  return cursor;
}

void set_cursor(const wchar_t* system_cursor) {
  SetCursor(LoadCursorW(nullptr, system_cursor));
}

void nudge_cursor() {
  POINT cursor{};
  if (!GetCursorPos(&cursor)) return;
  SetCursorPos(cursor.x + 1, cursor.y);
  SetCursorPos(cursor.x, cursor.y);
}

bool ask_yes_or_no(const std::u16string& title, const std::u16string& question) {
  return MessageBoxW(nullptr, wide(question), wide(title), MB_ICONQUESTION | MB_YESNO) == IDYES;
}

}  // namespace tarnel
