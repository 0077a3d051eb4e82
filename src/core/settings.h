// The options file: read at the start, and written back as settings.cfg at the end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/cmdline.h"

namespace tarnel {

// Parses the options file ("-cfg:", else settings.cfg here, else the shipped one), then the
// command line.
void options_read(std::u16string_view command_line, cmdline_actions& actions);

// Logs the options in force, with LOG_VERBOSE_ARGS.
void settings_print();

// Writes settings.cfg, with these flags of the saved switches on beside the options' own: what the
// user chose during the run.
void settings_save(std::uint32_t chosen_flags);

}  // namespace tarnel
