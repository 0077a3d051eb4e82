#include "ui/input/main_input.h"

#include <shellapi.h>

#include <utility>

#include "core/text.h"
#include "platform/files.h"
#include "ui/input/commands.h"
#include "ui/input/install_actions.h"
#include "ui/input/menus.h"
#include "ui/popups/popup.h"
#include "ui/shared/ui_state.h"
#include "ui/win32/file_dialogs.h"
#include "ui/win32/notify.h"
#include "ui/win32/window.h"

namespace tarnel {
namespace {

constexpr std::pair<WPARAM, command_id> CTRL_SHORTCUTS[] = {
    {'A', ID_SELECT_ALL}, {'N', ID_SELECT_NONE}, {'I', ID_INSTALL},
    {'P', ID_RESTPNT},    {'R', ID_REBOOT},
};

std::optional<panel_hit> row_under(const ui_state& ui, POINT point) {
  return panels_hitscan(point, client_size(ui.main));
}

const panel_row& row_of(panel_hit hit) {
  return panel_rows(hit.panel)[hit.row];
}

bool is_about_panel(panel_id panel) {
  return panel == PANEL_REVISION || panel == PANEL_LOGO;
}

popup_content hint_for(panel_hit hit) {
  if (hit.panel == PANEL_SYSINFO) return {POPUP_SYSINFO};
  if (is_about_panel(hit.panel)) return {POPUP_ABOUT};
  return {POPUP_TEXT, hint_of(row_of(hit).text)};
}

void panel_invalidate(const ui_state& ui, panel_id panel) {
  const RECT frame = panel_frame(panel, client_size(ui.main));
  InvalidateRect(ui.main, &frame, FALSE);
}

void set_hover_row(ui_state& ui, std::optional<panel_hit> hit) {
  if (hit == ui.hover_row) return;
  if (ui.hover_row) panel_invalidate(ui, ui.hover_row->panel);
  if (hit) panel_invalidate(ui, hit->panel);
  ui.hover_row = hit;
}

void on_mouse_move(ui_state& ui, POINT point) {
  ui.drag.move_main_window(ui.main, point);
  const auto hit = row_under(ui, point);
  if (hit && (hit->panel == PANEL_SYSINFO || is_about_panel(hit->panel))) set_cursor(IDC_HAND);
  popup_show(ui, hit ? hint_for(*hit) : popup_content{}, ui.main, point);
  set_hover_row(ui, hit);
}

void on_mouse_leave(ui_state& ui) {
  popup_leave(ui, ui.main);
  set_hover_row(ui, std::nullopt);
}

void on_left_button_up(ui_state& ui, POINT point) {
  const auto hit = row_under(ui, point);
  if (!ui.drag.release() || !hit) return;
  if (hit->panel == PANEL_SYSINFO) return run_ui_command(ui, ID_DEVICEMNG);
  if (is_about_panel(hit->panel)) return menu_links(ui, to_screen(ui.main, point));
  run_ui_command(ui, row_of(*hit).action);
}

void on_right_button_down(ui_state& ui, POINT point) {
  const auto hit = row_under(ui, point);
  if (hit && hit->panel == PANEL_SYSINFO) menu_system(ui, to_screen(ui.main, point));
}

void on_right_button_up(ui_state& ui, POINT point) {
  ui.drag.release();
  const auto hit = row_under(ui, point);
  if (hit && row_of(*hit).action == ID_RESTPNT) {
    menu_item(ui, SLOT_RESTOREPNT, to_screen(ui.main, point));
  }
}

void on_wheel(ui_state& ui, int delta) {
  if (ui.space_down) return popup_scroll(ui, delta);
  SendMessageW(ui.field, WM_VSCROLL, delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
}

void on_key_up(ui_state& ui, WPARAM key) {
  if (key == VK_F5) return request_rescan(rescan_kind::fresh);
  if (key == VK_F7) return record_windows();
  if (key == VK_F8) return cycle_pack_names(ui);
  if (!ui.ctrl_down) return;
  if (key == VK_F6) return show_test_list(ui);
  for (const auto& [letter, command] : CTRL_SHORTCUTS) {
    if (key == letter) run_ui_command(ui, command);
  }
}

void on_drop(const ui_state& ui, HDROP handle) {
  constexpr UINT ASK_FOR_COUNT = 0xFFFFFFFF;
  const unique_any<HDROP, DragFinish> drop{handle};
  if (DragQueryFileW(handle, ASK_FOR_COUNT, nullptr, 0) != 1) return;
  std::optional<std::u16string> path =
      exact_path(filled_text(MAX_SYSTEM_TEXT, [&](wchar_t* buffer, DWORD capacity) {
        DragQueryFileW(handle, 0, buffer, capacity);
      }));
  if (!path) return;
  if (is_folder(*path)) {
    use_driver_folder(std::move(*path));
  } else if (contains_nocase(*path, u".snp")) {
    use_snapshot(ui, std::move(*path));
  }
}

}  // namespace

// From Vista on, Explorer may not drop on a program that runs as administrator until that lets the
// two messages of a drop through.
void accept_drops(HWND window, message_filter_function* change_filter) {
  constexpr UINT COPY_GLOBAL_DATA = 0x49;
  constexpr DWORD LET_THROUGH = 1;
  DragAcceptFiles(window, TRUE);
  if (!change_filter) return;
  change_filter(WM_DROPFILES, LET_THROUGH);
  change_filter(COPY_GLOBAL_DATA, LET_THROUGH);
}

void accept_drops(HWND window) {
  accept_drops(window,
               find_function<message_filter_function>(system_function::ChangeWindowMessageFilter));
}

message_result handle_main_input(ui_state& ui, const window_message& message) {
  const POINT point = mouse_point(message.lparam);
  switch (message.id) {
    case WM_MOUSEMOVE: on_mouse_move(ui, point); break;
    case WM_MOUSEHOVER: popup_reveal(ui); break;
    case WM_MOUSELEAVE: on_mouse_leave(ui); break;
    case WM_LBUTTONDOWN: ui.drag.press_left(ui.main, ui.main, point); break;
    case WM_LBUTTONUP: on_left_button_up(ui, point); break;
    case WM_RBUTTONDOWN: on_right_button_down(ui, point); break;
    case WM_RBUTTONUP: on_right_button_up(ui, point); break;
    case WM_MBUTTONUP:
    case WM_CANCELMODE: ui.drag.release(); return std::nullopt;
    case WM_MOUSEWHEEL: on_wheel(ui, GET_WHEEL_DELTA_WPARAM(message.wparam)); break;
    case WM_KEYUP: on_key_up(ui, message.wparam); break;
    case WM_DROPFILES: on_drop(ui, reinterpret_cast<HDROP>(message.wparam)); break;
    default: return std::nullopt;
  }
  return 0;
}

}  // namespace tarnel
