// The windows as other threads know them, and the program's own messages.
#pragma once

#include <atomic>

#include "platform/win32.h"

namespace tarnel {

// Null until the main window has been built, and again once it is destroyed.
inline std::atomic<HWND> hMain = nullptr;
inline std::atomic<HWND> hField = nullptr;
inline std::atomic<HWND> hPopup = nullptr;

// None of them carries a pointer: any program on the desktop can send them.
enum : UINT {
  WM_BUNDLEREADY = WM_APP + 1,
  WM_UPDATELANG,
  WM_UPDATETHEME,
  WM_STARTANIMATION,
  WM_RUNTASKS,
};

// The lParam of the program's own WM_DEVICECHANGE. Every greater value asks for a fresh list too.
constexpr LPARAM DEVICECHANGE_KEEP_STATE = 1;
constexpr LPARAM DEVICECHANGE_FRESH = 2;

inline void post_to_main_window(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
  if (const HWND window = hMain) PostMessageW(window, message, wparam, lparam);
}

// The window thread's half of run_on_window_thread.
void run_waiting_tasks();

}  // namespace tarnel
