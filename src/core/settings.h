// The options file: read at the start, and written back as settings.cfg at the end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/cmdline.h"

namespace tarnel {

// Parses the options file ("-cfg:", else settings.cfg here, else the shipped one), then the
// command line.
void options_read(std::u16string_view command_line, cmdline_actions& actions);

// Every file that a start may take options from: the one that "-cfg:" named for this run, and
// settings.cfg here, in the data folder and where it is shipped.
std::vector<std::u16string> options_files();

// Logs the options in force, with LOG_VERBOSE_ARGS.
void settings_print();

// Writes settings.cfg, with these flags of the saved switches on beside the options' own: what the
// user chose during the run.
void settings_save(std::uint32_t chosen_flags);

}  // namespace tarnel
