// The millisecond tick count, the wall clock and dates as the user reads them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarnel {

// Wraps after 49 days, so only differences mean anything.
using tick = std::uint32_t;

tick tick_count();

inline std::int32_t milliseconds_since(tick start) {
  return static_cast<std::int32_t>(tick_count() - start);
}

struct calendar_time {
  int year, month, day, hour, minute, second;
};

calendar_time local_time();

// In the short form of a Windows locale; nothing for a date that does not exist.
std::optional<std::u16string> format_date(std::uint32_t locale, int year, int month, int day);

}  // namespace tarnel
