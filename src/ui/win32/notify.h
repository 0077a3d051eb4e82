// How the rest of the program reaches the windows. Any thread may call these; none waits for the
// window's thread, and all are harmless while there is no window.
#pragma once

#include <cstdint>
#include <functional>

#include "manager/manager.h"

namespace tarnel {

// For the item list. Without a window it stays silent.
list_host& window_list_host();

// Logs an error line when there is no window.
void redrawmainwnd();
void redrawpopup();

// The window drops the request while an install pass runs.
void request_rescan(rescan_kind kind);

void close_main_window();
void flash_main_window();

// COM calls: not for a thread that holds the list's lock.
void taskbar_setprogress(std::int64_t done, std::int64_t total);
void taskbar_clearprogress();

// Has the window's thread run `task` between two messages. A task that comes before the window
// waits for it; one that comes after it is never run.
void run_on_window_thread(std::function<void()> task);

}  // namespace tarnel
