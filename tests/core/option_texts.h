// The help text, docs/formats.md and the header of the log lines, as they stand in the source tree.
#pragma once

#include <string_view>

namespace tarnel {

std::string_view help_text();
std::string_view formats_text();
std::string_view log_lines_source();

}  // namespace tarnel
