#include "installer/autoclicker.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "core/log.h"
#include "core/log_lines.h"
#include "platform/win32.h"

namespace tarnel {
namespace {

using namespace std::chrono_literals;

constexpr auto WALK_INTERVAL = 100ms;
constexpr DWORD SETTLE_MILLISECONDS = 500;  // between pointing at a button and pressing it
// A prompt that hangs, or answers with another prompt, must not hold the watcher for ever.
constexpr UINT ANSWER_MILLISECONDS = 5000;
constexpr DWORD MAX_WINDOW_TEXT = 4096;

// A child window against its parent, in pixels.
enum measure {
  PARENT_W,
  PARENT_H,
  CLIENT_W,
  CLIENT_H,
  CHILD_X,
  CHILD_Y,
  CHILD_W,
  CHILD_H,
  MEASURES
};
using wndgeom = std::array<LONG, MEASURES>;

constexpr LONG ANY = -1;
// clang-format off
constexpr wndgeom autoclicker_targets[] = {
    {396, ANY, 390, 283, 107, 249, 132, 23},
    {500, 270, 500, 270,  47, 139, 448, 87},
    {500, 230, 500, 230,  47, 120, 448, 66},
    {500, 244, 500, 244,  47, 126, 448, 74},
    {ANY, 212, ANY, 212, ANY, 118,  94, 23},
};
// clang-format on

// Children, their children and so on.
std::vector<HWND> windows_below(HWND parent) {
  std::vector<HWND> windows;
  EnumChildWindows(
      parent,
      [](HWND window, LPARAM list) WINAPI -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::optional<WINDOWINFO> window_info(HWND window) {
  WINDOWINFO info{};
  info.cbSize = sizeof(info);
  if (!window || !GetWindowInfo(window, &info)) return std::nullopt;
  return info;
}

// Nothing for a window that is gone or is nobody's child.
std::optional<wndgeom> autoclicker_getgeometry(HWND window) {
  const std::optional<WINDOWINFO> child = window_info(window);
  if (!child || !(child->dwStyle & WS_CHILD)) return std::nullopt;
  const std::optional<WINDOWINFO> parent = window_info(GetParent(window));
  if (!parent) return std::nullopt;

  const RECT &outer = parent->rcWindow, &client = parent->rcClient, &own = child->rcClient;
  return wndgeom{outer.right - outer.left,   outer.bottom - outer.top, client.right - client.left,
                 client.bottom - client.top, own.left - client.left,   own.top - client.top,
                 own.right - own.left,       own.bottom - own.top};
}

bool autoclicker_match(const wndgeom& geometry, const wndgeom& row) {
  return std::ranges::equal(geometry, row,
                            [](LONG have, LONG want) { return want == ANY || have == want; });
}

// Moves the cursor onto the window if it has the row's shape, and returns that point in its parent.
std::optional<POINT> point_at(HWND window, const wndgeom& row) {
  const std::optional<wndgeom> geometry = autoclicker_getgeometry(window);
  if (!geometry || !autoclicker_match(*geometry, row)) return std::nullopt;
  const wndgeom& shape = *geometry;
  const POINT middle{shape[CHILD_X] + shape[CHILD_W] / 2, shape[CHILD_Y] + shape[CHILD_H] / 2};
  POINT on_screen = middle;
  ClientToScreen(GetParent(window), &on_screen);
  SetCursorPos(on_screen.x, on_screen.y);
  return middle;
}

void send(HWND window, UINT message, LPARAM parameter) {
  SendMessageTimeoutW(window, message, 0, parameter, SMTO_NORMAL, ANSWER_MILLISECONDS, nullptr);
}

void press(HWND button, const wndgeom& row) {
  SwitchToThisWindow(button, FALSE);
  point_at(button, row);
  Sleep(SETTLE_MILLISECONDS);
  // The user may have answered meanwhile, and a wizard may have turned its page.
  const std::optional<POINT> point = point_at(button, row);
  if (!point) return;

  const HWND parent = GetParent(button);
  send(parent, WM_LBUTTONDOWN, MAKELPARAM(point->x, point->y));
  send(parent, WM_LBUTTONUP, MAKELPARAM(point->x, point->y));
  SetActiveWindow(button);
  send(button, BM_CLICK, 0);
  log_con(LOG_AUTOCLICKER_FIRED);
}

void press_known_prompts() {
  for (const HWND window : windows_below(GetDesktopWindow())) {
    const std::optional<wndgeom> geometry = autoclicker_getgeometry(window);
    if (!geometry) continue;
    for (const wndgeom& row : autoclicker_targets) {
      if (autoclicker_match(*geometry, row)) press(window, row);
    }
  }
}

void dump_window(HWND window) {
  const auto text = [&](auto getter) {
    return filled_text(MAX_WINDOW_TEXT,
                       [&](wchar_t* buffer, DWORD capacity) { getter(window, buffer, capacity); });
  };
  log_file("Window %06X,%06X '%ws'\n", HandleToULong(window), HandleToULong(GetParent(window)),
           text(GetWindowTextW));
  log_file("Class: '%ws'\nRealClass: '%ws'\n\n", text(GetClassNameW), text(RealGetWindowClassW));

  if (const std::optional<wndgeom> geometry = autoclicker_getgeometry(window)) {
    const wndgeom& shape = *geometry;
    log_file("* MainWindow (%d,%d) (%d,%d)\n", shape[PARENT_W], shape[PARENT_H], shape[CLIENT_W],
             shape[CLIENT_H]);
    log_file("* Child (%d,%d,%d,%d)\n\n", shape[CHILD_X], shape[CHILD_Y], shape[CHILD_W],
             shape[CHILD_H]);
  }
}

}  // namespace

autoclicker::autoclicker()
    : thread_([this] {
        do {
          press_known_prompts();
        } while (!done_.wait_for(WALK_INTERVAL));
      }) {}

autoclicker::~autoclicker() {
  done_.set();
  thread_.join();
}

void autoclicker_dump() {
  std::ranges::for_each(windows_below(GetDesktopWindow()), dump_window);
  log_flush();
}

}  // namespace tarnel
