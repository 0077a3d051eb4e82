#include "ui/windows/main_layout.h"

#include "ui/layout/geometry.h"
#include "ui/shared/ui_state.h"
#include "ui/win32/window.h"

namespace tarnel {
namespace {

void set_opacity(HWND window, theme_key key) {
  SetLayeredWindowAttributes(window, 0, static_cast<BYTE>(theme_number(key)), LWA_ALPHA);
}

}  // namespace

void lay_out_main_window(ui_state& ui) {
  set_opacity(ui.main, MAINWND_TRANSPARENCY);
  set_opacity(ui.popup.window, POPUP_TRANSPARENCY);
  if (IsIconic(ui.main)) return;  // its empty client area would cost the list its scroll position

  const SIZE client = client_size(ui.main);
  move_window(ui.field, list_place(client));
  move_window(ui.languages.combo, combo_place(STR_LANG, client));
  move_window(ui.themes.combo, combo_place(STR_THEME, client));
  manager_setpos(*ui.live.lock());
  redraw_all(ui);
}

void centre_main_window(const ui_state& ui) {
  const RECT desktop = screen_rect(GetDesktopWindow());
  const SIZE size = theme_size(MAINWND_WX, MAINWND_WY);
  move_window(ui.main,
              rect_at({(desktop.right - size.cx) / 2, (desktop.bottom - size.cy) / 2}, size));
}

void limit_sizing(WPARAM edge, RECT& proposed) {
  proposed = keep_minimum_size(proposed, edge, theme_size(MAINWND_MINX, MAINWND_MINY));
}

void limit_placing(WINDOWPOS& proposed) {
  const RECT place = fit_to_work_area(rect_at({proposed.x, proposed.y}, {proposed.cx, proposed.cy}),
                                      theme_size(MAINWND_WX, MAINWND_WY), primary_work_area());
  proposed.x = place.left;
  proposed.y = place.top;
  proposed.cx = width_of(place);
  proposed.cy = height_of(place);
}

}  // namespace tarnel
