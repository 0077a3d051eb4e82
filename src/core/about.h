// What the program calls itself.
#pragma once

#include <string_view>

namespace tarnel {

constexpr int REVISION = 156;
constexpr std::string_view REVISION_NAME = "R156";

constexpr int REVISION_DAY = 27;
constexpr int REVISION_MONTH = 12;
constexpr int REVISION_YEAR = 2014;

}  // namespace tarnel
