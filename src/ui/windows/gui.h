// The whole life of the user interface.
#pragma once

#include "ui/shared/gui_services.h"

namespace tarnel {

// Returns when the main window has been closed, or the licence declined.
gui_choices gui(int show_command, const gui_services& services);

}  // namespace tarnel
