#include "ui/windows/license_dialog.h"

#include <string>

#include "core/system.h"
#include "resources/resource.h"
#include "ui/layout/geometry.h"
#include "ui/win32/gdi.h"
#include "ui/win32/window.h"

namespace tarnel {
namespace {

constexpr int SCREEN_MARGIN = 10;
constexpr int HELP_FONT_HEIGHT = 12;

// In its dialog's client coordinates.
RECT wnd_getrect(HWND control) {
  RECT rect = screen_rect(control);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// On a low screen the text gives up height, so that the buttons can still be reached.
void fit_to_screen(HWND dialog) {
  const RECT place = screen_rect(dialog);
  const int room = primary_work_area().bottom;
  if (height_of(place) <= room) return;
  const int height = room - 2 * SCREEN_MARGIN;
  const int lost = height_of(place) - height;
  move_window(dialog, rect_at({place.left, SCREEN_MARGIN}, {width_of(place), height}));
  for (const int id : {IDC_LICENSE_TEXT, IDOK, IDCANCEL}) {
    const HWND control = GetDlgItem(dialog, id);
    RECT rect = wnd_getrect(control);
    rect.bottom -= lost;
    if (id != IDC_LICENSE_TEXT) rect.top -= lost;
    move_window(control, rect);
  }
}

void show_text(HWND dialog, int resource) {
  SetDlgItemTextA(dialog, IDC_LICENSE_TEXT, std::string(get_resource(resource)).c_str());
  SendDlgItemMessageW(dialog, IDC_LICENSE_TEXT, EM_SETREADONLY, TRUE, 0);
  fit_to_screen(dialog);
}

void turn_into_help(HWND dialog, HFONT font) {
  SetWindowTextW(dialog, L"Command Line options help");
  SetDlgItemTextW(dialog, IDC_LICENSE_LABEL, L"Command Line options");
  ShowWindow(GetDlgItem(dialog, IDOK), SW_HIDE);
  SetDlgItemTextW(dialog, IDCANCEL, L"Close");
  SendDlgItemMessageW(dialog, IDC_LICENSE_TEXT, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  show_text(dialog, IDR_HELP);
}

void on_command(HWND dialog, int id) {
  if (id == IDOK || id == IDCANCEL) EndDialog(dialog, id);
}

INT_PTR CALLBACK dlgproc_license(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: show_text(dialog, IDR_LICENSE); return TRUE;
    case WM_COMMAND: on_command(dialog, LOWORD(wparam)); return TRUE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK dlgproc_help(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: turn_into_help(dialog, reinterpret_cast<HFONT>(lparam)); return TRUE;
    case WM_COMMAND: on_command(dialog, LOWORD(wparam)); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

bool ask_for_license() {
  return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_LICENSE), nullptr,
                         dlgproc_license, 0) == IDOK;
}

void show_help() {
  // The text is set in columns, so where Consolas is missing another fixed font must stand in.
  const unique_font font{CreateFontW(-HELP_FONT_HEIGHT, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                     DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Consolas")};
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_LICENSE), nullptr, dlgproc_help,
                  reinterpret_cast<LPARAM>(font.get()));
}

}  // namespace tarnel
