#include "ui/license_dialog.h"

#include <string>

#include "core/system.h"
#include "resources/resource.h"
#include "ui/geometry.h"
#include "ui/window.h"

namespace tarnel {
namespace {

constexpr int SCREEN_MARGIN = 10;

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

void on_init(HWND dialog) {
  SetDlgItemTextA(dialog, IDC_LICENSE_TEXT, std::string(get_resource(IDR_LICENSE)).c_str());
  fit_to_screen(dialog);
}

void on_command(HWND dialog, int id) {
  if (id == IDOK || id == IDCANCEL) EndDialog(dialog, id);
}

INT_PTR CALLBACK dlgproc_license(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: on_init(dialog); return TRUE;
    case WM_COMMAND: on_command(dialog, LOWORD(wparam)); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

bool ask_for_license() {
  return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_LICENSE), nullptr,
                         dlgproc_license, 0) == IDOK;
}

}  // namespace tarnel
