// The commands that do one job in place of a run. They leave their answer in options.exitcode.
#pragma once

#include <optional>
#include <string>

#include "core/cmdline.h"

namespace tarnel {

// "-7z" and "-install", which run without a log file.
void cmdline_commands_run(const cmdline_actions& actions);

// "-?", "-save-installed-id" or "-HWIDInstalled:", once the log is open. The first and the last end
// the run, by setting statemode to STATEMODE_EXIT.
void cmdline_actions_run(const cmdline_actions& actions);

// The file in which this run records the hardware IDs that it installs, if it does.
std::optional<std::u16string> installed_id_file(const cmdline_actions& actions);

}  // namespace tarnel
