#include "ui/windows/list_window.h"

#include <utility>

#include "core/options.h"
#include "installer/progress.h"
#include "manager/activity.h"
#include "manager/selection.h"
#include "ui/input/commands.h"
#include "ui/input/menus.h"
#include "ui/layout/geometry.h"
#include "ui/popups/popup.h"
#include "ui/shared/procedure.h"
#include "ui/shared/ui_state.h"
#include "ui/win32/window.h"
#include "ui/windows/update_dialog.h"

namespace tarnel {
namespace {

constexpr int SCROLL_LINE = 35;

void redraw(const ui_state& ui) {
  InvalidateRect(ui.field, nullptr, FALSE);
}

SCROLLINFO scroll_info(const ui_state& ui) {
  SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(ui.field, SB_VERT, &info);
  return info;
}

int getscrollpos(const ui_state& ui) {
  return scroll_info(ui).nPos;
}

// Windows keeps the position within the range.
void setscrollpos(const ui_state& ui, int position) {
  const SCROLLINFO info{sizeof(info), SIF_POS, 0, 0, 0, position, 0};
  SetScrollInfo(ui.field, SB_VERT, &info, TRUE);
  redraw(ui);
}

// May show or hide the scroll bar, and so send WM_SIZE.
void setscrollrange(const ui_state& ui, int content_height) {
  const SCROLLINFO before = scroll_info(ui);
  const auto page = static_cast<UINT>(client_size(ui.field).cy);
  if (before.nMax == content_height && before.nPage == page) return;
  const SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE, 0, content_height, page, 0, 0};
  if (SetScrollInfo(ui.field, SB_VERT, &info, TRUE) != before.nPos) redraw(ui);
}

list_hit item_under(ui_state& ui, POINT point) {
  const int scroll = getscrollpos(ui);
  return manager_hitscan(*ui.live.lock(), point.x, point.y, scroll);
}

// The items keep their width whether or not the scroll bar shows.
void on_size(ui_state& ui, HWND window) {
  const SIZE size = size_of(screen_rect(window));
  const auto list = ui.live.lock();
  list->width = size.cx - GetSystemMetrics(SM_CXVSCROLL);
  list->height = size.cy;
}

list_scene current_scene(ui_state& ui) {
  const int scroll = getscrollpos(ui);
  const POINT cursor = cursor_in(ui.field);
  const auto list = ui.live.lock();
  installer_totalprogress(*list);  // The user may have changed the ticks of a running pass.
  return compose_list(*list, scroll, manager_hitscan(*list, cursor.x, cursor.y, scroll),
                      tick_count());
}

void on_paint(ui_state& ui) {
  const list_scene scene = current_scene(ui);
  const RECT place = list_place(client_size(ui.main));
  ui.field_canvas.paint(ui.field, [&](HDC dc, SIZE client) {
    BitBlt(dc, 0, 0, client.cx, client.cy, ui.main_canvas.dc(), place.left, place.top, SRCCOPY);
    manager_draw(dc, ui.look, ui.icons, scene, client);
  });
  setscrollrange(ui, scene.content_height);
}

int scrolled_position(const SCROLLINFO& info, int request) {
  const int page = static_cast<int>(info.nPage);
  switch (request) {
    case SB_LINEUP: return info.nPos - SCROLL_LINE;
    case SB_LINEDOWN: return info.nPos + SCROLL_LINE;
    case SB_PAGEUP: return info.nPos - page;
    case SB_PAGEDOWN: return info.nPos + page;
    case SB_THUMBTRACK: return info.nTrackPos;
    default: return info.nPos;
  }
}

void on_scroll(ui_state& ui, int request) {
  ui.live.lock()->scroll_target = 0;
  setscrollpos(ui, scrolled_position(scroll_info(ui), request));
}

popup_content driver_hint(const ui_state& ui, int index) {
  if (ui.space_down) return {POPUP_DRVLIST, index};
  if (ui.ctrl_down || options.expertmode) return {POPUP_DRVCMP, index};
  return {POPUP_TEXT, STR_HINT_DRIVER};
}

popup_content pass_hint() {
  if (installstate == INSTALL_IDLE) return {};
  return {POPUP_TEXT, installmode.has(INSTALLMODE_INSTALL) ? STR_HINT_STOPINST : STR_HINT_STOPEXTR};
}

popup_content hint_for(const ui_state& ui, list_hit hit) {
  if (hit.index >= RES_SLOTS && hit.zone == ZONE_TEXT) return driver_hint(ui, hit.index);
  switch (hit.index) {
    case SLOT_VIRUS_AUTORUN: return {POPUP_TEXT, STR_VIRUS_AUTORUN_H};
    case SLOT_VIRUS_RECYCLER: return {POPUP_TEXT, STR_VIRUS_RECYCLER_H};
    case SLOT_VIRUS_HIDDEN: return {POPUP_TEXT, STR_VIRUS_HIDDEN_H};
    case SLOT_DOWNLOAD: return {POPUP_DOWNLOAD};
    case SLOT_EXTRACTING: return pass_hint();
    case SLOT_RESTOREPNT: return {POPUP_TEXT, STR_RESTOREPOINT_H};
    default: return {};
  }
}

void on_mouse_move(ui_state& ui, POINT point) {
  ui.drag.move_main_window(ui.main, point);
  if (const int shift = ui.drag.take_scroll(point)) setscrollpos(ui, getscrollpos(ui) + shift);

  const list_hit hit = item_under(ui, point);
  popup_show(ui, hint_for(ui, hit), ui.field, point);
  if (std::exchange(ui.hover_item, hit) != hit) redraw(ui);
}

void on_mouse_leave(ui_state& ui) {
  popup_leave(ui, ui.field);
  ui.hover_item = {};
  redraw(ui);
}

void click_pass_item(ui_state& ui) {
  if (installstate == INSTALL_IDLE) return manager_clear(*ui.live.lock(), filter_rules_of(options));
  ui.services.passes.stop();
}

void click_tickable_item(ui_state& ui, list_hit hit, bool with_shift) {
  if (hit.zone == ZONE_EXPAND) return manager_expand(*ui.live.lock(), hit.index);
  manager_toggle(*ui.live.lock(), hit.index);
  if (with_shift) ui.services.passes.start_install();
}

void on_left_button_up(ui_state& ui, POINT point, WPARAM keys) {
  if (!ui.drag.release()) return;
  const list_hit hit = item_under(ui, point);
  switch (hit.index) {
    case SLOT_DOWNLOAD: show_update_dialog(ui); break;
    case SLOT_SNAPSHOT: close_snapshot(ui); break;
    case SLOT_DRVDIR: use_driver_folder({}); break;
    case SLOT_EXTRACTING: click_pass_item(ui); break;
    default:
      if (hit.index >= SLOT_RESTOREPNT) click_tickable_item(ui, hit, keys & MK_SHIFT);
  }
  redraw(ui);
}

void on_right_button_down(ui_state& ui, POINT point) {
  const list_hit hit = item_under(ui, point);
  if (hit.zone == ZONE_TEXT || hit.zone == ZONE_ELSEWHERE) {
    menu_item(ui, hit.index, to_screen(ui.field, point));
  }
}

message_result handle_message(ui_state& ui, const window_message& message) {
  const POINT point = mouse_point(message.lparam);
  switch (message.id) {
    case WM_SIZE: on_size(ui, message.window); break;
    case WM_PAINT: on_paint(ui); break;
    case WM_VSCROLL: on_scroll(ui, LOWORD(message.wparam)); break;
    case WM_MOUSEMOVE: on_mouse_move(ui, point); break;
    case WM_MOUSEHOVER: popup_reveal(ui); break;
    case WM_MOUSELEAVE: on_mouse_leave(ui); break;
    case WM_LBUTTONDOWN: ui.drag.press_left(ui.main, ui.field, point); break;
    case WM_LBUTTONUP: on_left_button_up(ui, point, message.wparam); break;
    case WM_MBUTTONDOWN: ui.drag.press_middle(ui.field, point); break;
    case WM_RBUTTONDOWN: on_right_button_down(ui, point); break;
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_CANCELMODE: ui.drag.release(); return std::nullopt;
    default: return std::nullopt;
  }
  return 0;
}

}  // namespace

LRESULT CALLBACK wndproc_field(HWND window, UINT id, WPARAM wparam, LPARAM lparam) {
  return dispatch(handle_message, "List", {window, id, wparam, lparam});
}

bool animate_list(ui_state& ui) {
  const int before = getscrollpos(ui);
  int scroll = before;
  const bool moving = manager_animate(*ui.live.lock(), tick_count(), scroll);
  if (scroll != before) setscrollpos(ui, scroll);
  redraw(ui);
  return moving;
}

}  // namespace tarnel
