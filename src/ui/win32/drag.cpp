/*
 * Follows one press of a mouse button until its release. A press stores the state and the anchor
 * point and captures the mouse, the moves in between shift the window or yield scroll distances,
 * and release clears the state and reports what the press was.
 */
#include "ui/win32/drag.h"

#include <cstdlib>
#include <utility>

#include "ui/layout/geometry.h"
#include "ui/win32/window.h"

namespace tarnel {
namespace {

// What a hand may slip during a click, in pixels.
constexpr int CLICK_SLACK = 2;

}  // namespace

void drag_tracker::press_left(HWND main, HWND pressed, POINT point) {
  SetFocus(main);
  state_ = IsZoomed(main) ? DRAG_SCROLL : DRAG_PRESSED;
  anchor_ = point;
  SetCapture(pressed);
}

void drag_tracker::press_middle(HWND pressed, POINT point) {
  state_ = DRAG_SCROLL;
  anchor_ = point;
  set_cursor(IDC_SIZEALL);
  SetCapture(pressed);
}

void drag_tracker::move_main_window(HWND main, POINT point) {
  // The anchor stays put while the window moves: points are relative to the window, so once it has
  // caught up, the pointer is over the anchor again.
  const POINT shift = point - anchor_;
  const bool slipped = std::abs(shift.x) > CLICK_SLACK || std::abs(shift.y) > CLICK_SLACK;
  if (state_ == DRAG_PRESSED && slipped) state_ = DRAG_MOVING;
  if (state_ != DRAG_MOVING) return;
  RECT place = screen_rect(main);
  OffsetRect(&place, shift.x, shift.y);
  move_window(main, place);
}

int drag_tracker::take_scroll(POINT point) {
  // The anchor advances with each call, so every move counts once: from y = 200 to 190 gives 10.
  return state_ == DRAG_SCROLL ? std::exchange(anchor_, point).y - point.y : 0;
}

bool drag_tracker::release() {
  const auto state = std::exchange(state_, DRAG_NONE);
  set_cursor(IDC_ARROW);
  ReleaseCapture();
  return state == DRAG_PRESSED || state == DRAG_SCROLL;
}

}  // namespace tarnel
