// The dates, versions and numbers that .inf files and the registry hold as text.
#pragma once

#include <cstdint>
#include <string_view>

#include "state/version.h"

namespace tarnel {

// Month, day and year, with any separator, stored as read: nothing judges whether they make a date.
void parse_date(std::string_view text, version& result);

// Up to four numbers; missing ones are 0.
void parse_version(std::string_view text, version& result);

// The first two hexadecimal digits behind any leading zeros and "0x".
std::uint8_t parse_hex(std::string_view text);

}  // namespace tarnel
