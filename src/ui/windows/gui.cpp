#include "ui/windows/gui.h"

#include "core/log.h"
#include "core/options.h"
#include "resources/resource.h"
#include "ui/popups/popup.h"
#include "ui/shared/ui_state.h"
#include "ui/win32/window.h"
#include "ui/windows/appearance.h"
#include "ui/windows/license_dialog.h"
#include "ui/windows/list_window.h"
#include "ui/windows/main_window.h"

namespace tarnel {
namespace {

constexpr LPARAM KEY_WAS_DOWN = 1 << 30;

// Registered for as long as it lives.
class window_class {
 public:
  window_class(const wchar_t* name, WNDPROC procedure, HICON icon = nullptr) : name_(name) {
    WNDCLASSEXW description{};
    description.cbSize = sizeof(description);
    description.lpfnWndProc = procedure;
    description.hInstance = GetModuleHandleW(nullptr);
    description.hIcon = icon;
    description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    description.lpszClassName = name;
    registered_ = RegisterClassExW(&description) != 0;
    if (!registered_) log_err("ERROR in gui(): failed to register '%ws' class\n", from_wide(name));
  }
  window_class(const window_class&) = delete;
  window_class& operator=(const window_class&) = delete;

  ~window_class() {
    if (registered_ && !UnregisterClassW(name_, GetModuleHandleW(nullptr))) {
      log_err("ERROR in gui(): failed UnregisterClass(%ws)\n", from_wide(name_));
    }
  }

  explicit operator bool() const { return registered_; }

 private:
  const wchar_t* name_;
  bool registered_;
};

// The first run asks two questions. False when the licence is declined.
bool welcome(ui_state& ui) {
  if (options.license) return true;
  if (!ask_for_license()) return false;
  options.license = true;

  apply_automatic_language(ui);
  if (ask_yes_or_no(lang_text(STR_UPD_DIALOG_TITLE), lang_text(STR_UPD_DIALOG_MSG))) {
    ui.chosen.check_updates = true;
    ui.services.updates.update_start();
    ui.services.updates.request_check();
  }
  return true;
}

// Ctrl and Space choose the popup, whichever of the program's windows has the focus.
void track_held_keys(ui_state& ui, const MSG& message) {
  if (message.wParam != VK_CONTROL && message.wParam != VK_SPACE) return;
  bool& is_down = message.wParam == VK_CONTROL ? ui.ctrl_down : ui.space_down;
  if (message.message == WM_KEYDOWN && !(message.lParam & KEY_WAS_DOWN)) {
    is_down = true;
    nudge_cursor();
  } else if (message.message == WM_KEYUP) {
    is_down = false;
    popup_hide(ui);
  }
}

// The wait is alertable so that the folder monitors run between messages.
void run_message_loop(ui_state& ui) {
  for (;;) {
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
      if (message.message == WM_QUIT) return;
      // There is no menu bar for Alt to open.
      if (message.message == WM_SYSKEYDOWN && message.wParam == VK_MENU) continue;
      track_held_keys(ui, message);
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT,
                                MWMO_ALERTABLE | MWMO_INPUTAVAILABLE);
  }
}

void run_windows(int show_command, ui_state& ui) {
  const HINSTANCE program = GetModuleHandleW(nullptr);
  // A class is registered only when those before it are, and unregistered before them.
  const window_class main_class{MAIN_CLASS, wndproc_main,
                                LoadIconW(program, MAKEINTRESOURCEW(IDI_TARNEL))};
  if (!main_class) return;
  const window_class popup_class{POPUP_CLASS, wndproc_popup};
  if (!popup_class) return;
  const window_class field_class{FIELD_CLASS, wndproc_field};
  if (!field_class) return;

  if (!welcome(ui)) return;

  // The theme sizes the window while it is created.
  if (!CreateWindowExW(WS_EX_LAYERED, MAIN_CLASS, L"Tarnel v0.2",
                       WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0,
                       nullptr, nullptr, program, &ui)) {
    return log_err("ERROR in gui(): failed to create '%ws' window\n", from_wide(MAIN_CLASS));
  }
  ShowWindow(ui.main, options.flags.has(FLAG_NOGUI) ? SW_HIDE : show_command);
  run_message_loop(ui);
}

}  // namespace

gui_choices gui(int show_command, const gui_services& services) {
  ui_state ui{services};
  run_windows(show_command, ui);
  return ui.chosen;
}

}  // namespace tarnel
