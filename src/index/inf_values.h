// The dates, versions and numbers that .inf files and the registry hold as text.
#pragma once

#include <cstdint>
#include <string_view>

#include "state/version.h"

namespace tarnel {

enum class date_check {
  plausible,
  too_early,
  too_late,
  bad_day_of_long_month,
  bad_day_of_short_month,
  bad_day_of_february,
  bad_month,
};

// Month, day and year, with any separator. They are stored as read, whatever the result.
date_check parse_date(std::string_view text, version& result);

// Up to four numbers; missing ones are 0.
void parse_version(std::string_view text, version& result);

// The first two hexadecimal digits behind any leading zeros and "0x".
std::uint8_t parse_hex(std::string_view text);

}  // namespace tarnel
