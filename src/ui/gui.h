// The whole life of the user interface, and the way by which a new bundle reaches it.
#pragma once

#include <functional>

#include "core/options.h"
#include "installer/installer.h"
#include "manager/live_list.h"
#include "update/updater.h"

namespace tarnel {

// What the windows need from the rest of the program. They call it on their own thread.
struct gui_services {
  live_list& live;
  installer& passes;
  updater& updates;
  std::function<void()> signal_rescan;  // wakes the bundle thread
  // Which machine the bundles built from now on show, snapshot_file's or this one.
  std::function<void(state_mode)> show_machine;
  std::function<void()> check_root;  // refills the virus warnings
  int console_show_mode;             // how the console was shown at the start
};

// What the user chose in the window beyond the options, to be saved with them.
struct gui_choices {
  bool check_updates = false;  // asked for at the first run's question
};

// Returns when the main window has been closed, or the licence declined.
gui_choices gui(int show_command, const gui_services& services);

// For the bundle thread: returns once the list has moved on to `next`, window or no window. A
// window that opens later learns of it then.
void gui_handover(live_list& live, matcher& next);

}  // namespace tarnel
