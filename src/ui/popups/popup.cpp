#include "ui/popups/popup.h"

#include <algorithm>

#include "core/options.h"
#include "ui/layout/geometry.h"
#include "ui/popups/popup_pages.h"
#include "ui/shared/procedure.h"
#include "ui/shared/ui_state.h"
#include "ui/win32/window.h"

namespace tarnel {
namespace {

constexpr int WHEEL_UNITS_PER_PIXEL = 5;
constexpr DWORD NO_HINT_DELAY = 1;

SIZE draw_driver_page(ui_state& ui, HDC dc) {
  const auto [type, index] = ui.popup.content;
  const RECT place = screen_rect(ui.popup.window);
  const auto list = ui.live.lock();
  if (index < RES_SLOTS || index >= std::ssize(list->items)) return {};
  return type == POPUP_DRVCMP ? popup_drvcmp(dc, *list, index, place)
                              : popup_drvlist(dc, *list, index, place, ui.popup.xscroll);
}

SIZE draw_page(ui_state& ui, HDC dc) {
  const selected use_font{dc, ui.look.font()};
  switch (ui.popup.content.type) {
    case POPUP_TEXT: return popup_hint(dc, static_cast<string_id>(ui.popup.content.id));
    case POPUP_SYSINFO: return popup_sysinfo(dc, ui.live.lock()->matcher->state);
    case POPUP_DRVCMP:
    case POPUP_DRVLIST: return draw_driver_page(ui, dc);
    case POPUP_ABOUT: return popup_about(dc);
    case POPUP_DOWNLOAD: return popup_download(dc);
    case POPUP_NONE: break;
  }
  return {};
}

SIZE measure_page(ui_state& ui) {
  const HDC dc = ui.popup.buffer.dc();
  const clipped draw_nothing{dc, {}};
  return draw_page(ui, dc);
}

void place_beside_pointer(const hint_popup& popup) {
  MONITORINFO screen{};
  screen.cbSize = sizeof(screen);
  GetMonitorInfoW(MonitorFromPoint(popup.pointer, MONITOR_DEFAULTTONEAREST), &screen);
  move_window(popup.window, popup_place(popup.pointer, popup.size, screen.rcWork));
}

void popup_resize(hint_popup& popup, SIZE size) {
  popup.size = size;
  place_beside_pointer(popup);
  InvalidateRect(popup.window, nullptr, FALSE);
}

// A page may have grown since it was measured: the download goes on, or a rescan came.
void on_paint(ui_state& ui) {
  SIZE needed = ui.popup.size;
  ui.popup.buffer.paint(ui.popup.window, [&](HDC dc, SIZE client) {
    ui.look.box_draw(dc, rect_at({}, client), BOX_POPUP);
    needed = draw_page(ui, dc);
  });
  if (needed != ui.popup.size) popup_resize(ui.popup, needed);
}

message_result handle_message(ui_state& ui, const window_message& message) {
  if (message.id != WM_PAINT) return std::nullopt;
  on_paint(ui);
  return 0;
}

// The two empty texts stay so whatever a language file makes of them.
bool is_empty(const popup_content& content) {
  switch (content.type) {
    case POPUP_NONE: return true;
    case POPUP_TEXT:
      return content.id <= STR_EMPTY_H || lang_text(static_cast<string_id>(content.id)).empty();
    case POPUP_DRVCMP:
    case POPUP_DRVLIST: return content.id < 0;
    default: return false;
  }
}

}  // namespace

LRESULT CALLBACK wndproc_popup(HWND window, UINT id, WPARAM wparam, LPARAM lparam) {
  return dispatch(handle_message, "Popup", {window, id, wparam, lparam});
}

void popup_show(ui_state& ui, popup_content content, HWND window, POINT pointer) {
  hint_popup& popup = ui.popup;
  popup.tracked = window;
  popup.pointer = to_screen(window, pointer);
  if (is_empty(content)) {
    popup_hide(ui);
  } else if (content == popup.content) {
    place_beside_pointer(popup);
  } else {
    popup.content = content;
    popup_resize(popup, measure_page(ui));
  }
  const bool asked_for = ui.ctrl_down || ui.space_down;
  TRACKMOUSEEVENT track{sizeof(track), TME_HOVER | TME_LEAVE, window,
                        asked_for ? NO_HINT_DELAY : static_cast<DWORD>(options.hintdelay)};
  TrackMouseEvent(&track);
}

void popup_reveal(ui_state& ui) {
  if (ui.popup.content.type == POPUP_NONE) return;
  InvalidateRect(ui.popup.window, nullptr, FALSE);
  ShowWindow(ui.popup.window, SW_SHOWNOACTIVATE);
}

void popup_hide(ui_state& ui) {
  ui.popup.content = {};
  ShowWindow(ui.popup.window, SW_HIDE);
}

void popup_leave(ui_state& ui, HWND window) {
  if (ui.popup.tracked == window) popup_hide(ui);
}

void popup_scroll(ui_state& ui, int wheel_delta) {
  ui.popup.xscroll = std::min(ui.popup.xscroll - wheel_delta / WHEEL_UNITS_PER_PIXEL, 0);
  InvalidateRect(ui.popup.window, nullptr, FALSE);
}

}  // namespace tarnel
