#include "ui/windows/main_window.h"

#include "core/options.h"
#include "manager/activity.h"
#include "manager/selection.h"
#include "ui/input/commands.h"
#include "ui/input/main_input.h"
#include "ui/layout/command_ids.h"
#include "ui/layout/geometry.h"
#include "ui/painting/panel_draw.h"
#include "ui/popups/popup.h"
#include "ui/shared/procedure.h"
#include "ui/shared/ui_state.h"
#include "ui/win32/handles.h"
#include "ui/win32/window.h"
#include "ui/windows/appearance.h"
#include "ui/windows/list_window.h"
#include "ui/windows/main_layout.h"
#include "ui/windows/rescan.h"

namespace tarnel {
namespace {

constexpr UINT_PTR ANIMATION_TIMER = 1;
constexpr UINT ANIMATION_STEP_MS = 16;
static_assert(CODE_SELCHANGE == CBN_SELCHANGE);

HWND gui_createwindow(ui_state& ui, const wchar_t* window_class, DWORD style, command_id id) {
  return CreateWindowExW(0, window_class, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | style, 0, 0, 0,
                         0, ui.main, reinterpret_cast<HMENU>(INT_PTR{id}),
                         GetModuleHandleW(nullptr), &ui);
}

void create_parts(ui_state& ui) {
  constexpr DWORD COMBO_STYLE = CBS_HASSTRINGS | CBS_DROPDOWNLIST;
  ui.field = gui_createwindow(ui, FIELD_CLASS, 0, ID_NONE);
  ui.popup.window = CreateWindowExW(
      WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST, POPUP_CLASS, L"",
      WS_POPUP, 0, 0, 0, 0, ui.main, nullptr, GetModuleHandleW(nullptr), &ui);
  ui.languages.combo = gui_createwindow(ui, L"ComboBox", COMBO_STYLE, ID_LANG);
  ui.themes.combo = gui_createwindow(ui, L"ComboBox", COMBO_STYLE, ID_THEME);
}

// From here on other threads reach the window; it catches up with what they did before.
void publish(const ui_state& ui) {
  hField = ui.field;
  hPopup = ui.popup.window;
  hMain = ui.main;
  for (const UINT missed : {WM_STARTANIMATION, WM_BUNDLEREADY, WM_RUNTASKS}) {
    post_to_main_window(missed);
  }
}

void on_create(ui_state& ui, HWND window) {
  ui.main = window;
  create_parts(ui);
  manager_filter(*ui.live.lock(), filter_rules_of(options));
  update_languages(ui);
  update_themes(ui);
  monitor_startlangsthemes(ui);
  accept_drops(window);
  centre_main_window(ui);
  publish(ui);
}

void on_destroy(ui_state& ui) {
  hMain = hField = hPopup = nullptr;
  monitor_stoplangsthemes(ui);
  PostQuitMessage(0);
}

void on_close(const ui_state& ui) {
  if (installstate == INSTALL_IDLE || options.flags.has(FLAG_AUTOCLOSE)) {
    ui.services.passes.stop();
    DestroyWindow(ui.main);
  } else if (ask_yes_or_no(lang_text(STR_INST_QUIT_TITLE), lang_text(STR_INST_QUIT_MSG))) {
    ui.services.passes.stop();
  }
}

void on_paint(ui_state& ui) {
  const POINT cursor = cursor_in(ui.main);
  ui.main_canvas.paint(ui.main, [&](HDC dc, SIZE client) {
    SelectClipRgn(dc, nullptr);  // the list takes its background from what lies under it
    ui.look.box_draw(dc, {0, 0, client.cx + 1, client.cy + 1}, BOX_MAINWND);
    panels_draw(dc, ui.look, *ui.live.lock(), client, cursor);
  });
}

// The release of a key goes to whichever menu or window has the keyboard by then.
void forget_held_keys(ui_state& ui) {
  ui.ctrl_down = ui.space_down = false;
}

void on_activate(ui_state& ui, WPARAM wparam) {
  if (LOWORD(wparam) == WA_INACTIVE) forget_held_keys(ui);
  redraw_all(ui);
}

void on_command(ui_state& ui, int id, int notification) {
  if (!is_ordered_by(id, notification)) return;
  if (id == ID_LANG) return on_language_chosen(ui);
  if (id == ID_THEME) return on_theme_chosen(ui);
  run_ui_command(ui, id);
}

void on_timer(ui_state& ui) {
  if (!animate_list(ui)) KillTimer(ui.main, ANIMATION_TIMER);
}

message_result handle_message(ui_state& ui, const window_message& message) {
  const auto [window, id, wparam, lparam] = message;
  switch (id) {
    case WM_CREATE: on_create(ui, window); break;
    case WM_DESTROY: on_destroy(ui); break;
    case WM_CLOSE: on_close(ui); break;
    case WM_SIZE: lay_out_main_window(ui); break;
    case WM_SIZING: limit_sizing(wparam, message.record<RECT>()); break;
    case WM_WINDOWPOSCHANGING: limit_placing(message.record<WINDOWPOS>()); break;
    case WM_PAINT: on_paint(ui); break;
    case WM_ACTIVATE: on_activate(ui, wparam); break;
    case WM_ENTERMENULOOP: forget_held_keys(ui); break;
    case WM_COMMAND: on_command(ui, LOWORD(wparam), HIWORD(wparam)); break;
    case WM_STARTANIMATION: SetTimer(window, ANIMATION_TIMER, ANIMATION_STEP_MS, nullptr); break;
    case WM_TIMER: on_timer(ui); break;
    case WM_DEVICECHANGE: on_device_change(ui, wparam, lparam); break;
    case WM_BUNDLEREADY: on_bundle_ready(ui); break;
    case WM_UPDATELANG: update_languages(ui); break;
    case WM_UPDATETHEME: update_themes(ui); break;
    case WM_RUNTASKS: run_waiting_tasks(); break;
    default: return handle_main_input(ui, message);
  }
  return 0;
}

}  // namespace

LRESULT CALLBACK wndproc_main(HWND window, UINT id, WPARAM wparam, LPARAM lparam) {
  return dispatch(handle_message, "Main", {window, id, wparam, lparam});
}

}  // namespace tarnel
