// The program's window: it carries the panels and the list, and every message from another thread
// arrives here.
#pragma once

#include "platform/win32.h"

namespace tarnel {

constexpr wchar_t MAIN_CLASS[] = L"classMain";

LRESULT CALLBACK wndproc_main(HWND window, UINT id, WPARAM wparam, LPARAM lparam);

}  // namespace tarnel
