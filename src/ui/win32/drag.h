// Tells a click from a drag. A press anywhere in the client area can move the whole window; when
// that is maximized, or the button is the middle one, it scrolls the list.
#pragma once

#include "platform/win32.h"

namespace tarnel {

// Points are in the client coordinates of the window that was pressed.
class drag_tracker {
 public:
  void press_left(HWND main, HWND pressed, POINT point);
  void press_middle(HWND pressed, POINT point);

  // Lets the main window follow the pointer, once that has left the place of the press.
  void move_main_window(HWND main, POINT point);
  // How many pixels the list is to scroll for this move of the pointer.
  int take_scroll(POINT point);

  // True when a button was down and the window has not moved since.
  bool release();

 private:
  enum { DRAG_NONE, DRAG_PRESSED, DRAG_MOVING, DRAG_SCROLL } state_ = DRAG_NONE;
  POINT anchor_{};
};

}  // namespace tarnel
