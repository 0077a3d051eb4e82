// The commands that do one job in place of a run. Each returns the process's exit code when it ends
// the run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/cmdline.h"

namespace tarnel {

// "-7z", "-install" or a "-HWIDInstalled:" that is too short, which run without a log file. For the
// actions that end the parsing.
std::uint32_t cmdline_commands_run(const cmdline_actions& actions);

// "-?", "-save-installed-id" or "-HWIDInstalled:", once the log is open. The first and the last end
// the run.
std::optional<std::uint32_t> cmdline_actions_run(const cmdline_actions& actions);

// The file in which this run records the hardware IDs that it installs, if it does.
std::optional<std::u16string> installed_id_file(const cmdline_actions& actions);

}  // namespace tarnel
