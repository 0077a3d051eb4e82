// time_dialog.exe X Y: clicks the driver list of the running program at that point of its main
// window, where the updates item is, and prints the seconds until the update dialog shows: the
// least of three openings. Each dialog is cancelled again. Within Wine no clock stands between the
// click and the dialog but the program's own work.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "ui/windows/list_window.h"
#include "ui/windows/main_window.h"

namespace {

constexpr int ROUNDS = 3;
constexpr wchar_t DIALOG_CLASS[] = L"#32770";
constexpr wchar_t DIALOG_TITLE[] = L"Updates";

HWND shown_dialog() {
  const HWND dialog = FindWindowW(DIALOG_CLASS, DIALOG_TITLE);
  return dialog && IsWindowVisible(dialog) ? dialog : nullptr;
}

double seconds_to_open(HWND field, POINT point) {
  using clock = std::chrono::steady_clock;
  const LPARAM where = MAKELPARAM(point.x, point.y);
  const auto start = clock::now();
  PostMessageW(field, WM_LBUTTONDOWN, MK_LBUTTON, where);
  PostMessageW(field, WM_LBUTTONUP, 0, where);
  HWND dialog = nullptr;
  while (!(dialog = shown_dialog())) Sleep(0);
  const std::chrono::duration<double> taken = clock::now() - start;
  PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  while (IsWindow(dialog)) Sleep(1);
  return taken.count();
}

}  // namespace

int main(int count, char** arguments) {
  const HWND main = FindWindowW(tarnel::MAIN_CLASS, nullptr);
  const HWND field = main ? FindWindowExW(main, nullptr, tarnel::FIELD_CLASS, nullptr) : nullptr;
  if (count != 3 || !field || shown_dialog()) return EXIT_FAILURE;
  RECT frame{};
  GetWindowRect(main, &frame);
  POINT point{frame.left + std::atoi(arguments[1]), frame.top + std::atoi(arguments[2])};
  ScreenToClient(field, &point);

  double best = 1e9;
  for (int round = 0; round < ROUNDS; ++round) best = std::min(best, seconds_to_open(field, point));
  std::printf("%f\n", best);
  return EXIT_SUCCESS;
}
