// The option parser, shared by the command line and the options file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

struct install_request {
  std::u16string hwid;
  std::u16string inf;
};

// The jobs that the options ask for, beyond setting values.
struct cmdline_actions {
  // These three end the parsing and the run, before the log is opened.
  std::optional<std::u16string> archiver;  // "-7z": the text behind it
  std::optional<install_request> install;  // "-install"
  bool is_check_too_short = false;         // "-HWIDInstalled:" without a whole hardware ID
  bool ends_parsing() const { return archiver || install || is_check_too_short; }

  bool help = false;       // "-?"
  bool save = false;       // "-save-installed-id"
  bool check = false;      // "-HWIDInstalled:"
  std::u16string file;     // the installed-ID file, environment variables not yet expanded
  std::u16string pattern;  // the hardware ID to look for
};

enum class command_kind {
  arguments,     // options from the first word on
  command_line,  // begins with the program's name
};

// Applies the text's options, later ones over earlier ones. Stops at one that ends the run, and
// applies nothing once the actions end the parsing.
void cmdline_parse(std::u16string_view text, command_kind kind, cmdline_actions& actions);

// The file that "-cfg:" names.
std::optional<std::u16string> cmdline_find_cfg(std::u16string_view command_line);

}  // namespace tarnel
