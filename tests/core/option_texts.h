// The help text and docs/formats.md, as they stand in the source tree.
#pragma once

#include <string_view>

namespace tarnel {

std::string_view help_text();
std::string_view formats_text();

}  // namespace tarnel
