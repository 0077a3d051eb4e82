// The window's side of install passes: what starts them, what they show, and what follows them.
#pragma once

#include "installer/install_system.h"

namespace tarnel {

struct ui_state;

// The main window's button on the taskbar.
pass_display& window_pass_display();

// Asks for a folder, and puts the ticked drivers there together with a copy of the program.
void extractto(const ui_state& ui);

// After a hand-over: goes on with autoinstall, or ends it with the finishing commands.
void continue_installation(const ui_state& ui);

// Writes the desktop's windows into the log, and says so.
void record_windows();

}  // namespace tarnel
