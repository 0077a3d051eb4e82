// What the windows are handed by the rest of the program, and what they hand back.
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

}  // namespace tarnel
