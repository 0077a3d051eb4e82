/*
 * Supplies ticks, local time and date text from the C++ and POSIX clocks.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <utility>

#include "platform/codepage.h"

namespace tarnel {

tick tick_count() {
  using namespace std::chrono;
  // The cast keeps the low 32 bits, which gives the wrap that `tick` promises; a steady clock is
  // not moved when the wall clock is set.
  return static_cast<tick>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

calendar_time local_time() {
  // std::tm counts years from 1900 and months from 0.
  constexpr int BASE_YEAR = 1900;
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return {parts.tm_year + BASE_YEAR,
          parts.tm_mon + 1,
          parts.tm_mday,
          parts.tm_hour,
          parts.tm_min,
          parts.tm_sec};
}

// Windows locales do not exist here; every one reads as the American.
std::optional<std::u16string> format_date(std::uint32_t /*locale*/, int year, int month, int day) {
  // The chrono types store narrower numbers, so the range is checked before ok() can reject dates
  // such as February 30.
  if (!std::in_range<std::int16_t>(year) || !std::in_range<std::uint8_t>(month) ||
      !std::in_range<std::uint8_t>(day) || !(std::chrono::year{year} / month / day).ok()) {
    return std::nullopt;
  }
  return from_ansi(std::to_string(month) + '/' + std::to_string(day) + '/' + std::to_string(year));
}

}  // namespace tarnel
