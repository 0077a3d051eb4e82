#include "index/inf_values.h"

#include <algorithm>

#include "core/text.h"

namespace tarnel {
namespace {

constexpr std::string_view DIGITS = "0123456789";

constexpr int CENTURY = 100;
constexpr int SHORT_YEAR_BASE = 1900;
constexpr int FIRST_PLAUSIBLE_YEAR = 1990;
constexpr int LAST_PLAUSIBLE_YEAR = 2013;

std::string_view from(std::string_view text, std::size_t position) {
  return text.substr(std::min(position, text.size()));
}

// Takes the number, and one separator behind it, off the front of the text.
std::int32_t parse_number(std::string_view& text) {
  const std::int32_t number = to_number(text);
  text = from(from(text, text.find_first_not_of(DIGITS)), 1);
  return number;
}

bool is_leap_year(int year) {
  return year % 4 == 0 && (year % CENTURY != 0 || year % (4 * CENTURY) == 0);
}

date_check check_date(const version& date) {
  const auto day_within = [&](int last) { return date.day >= 1 && date.day <= last; };
  if (date.month < 1 || date.month > 12) return date_check::bad_month;
  if (date.month == 2) {
    if (!day_within(is_leap_year(date.year) ? 29 : 28)) return date_check::bad_day_of_february;
  } else if (date.month == 4 || date.month == 6 || date.month == 9 || date.month == 11) {
    if (!day_within(30)) return date_check::bad_day_of_short_month;
  } else if (!day_within(31)) {
    return date_check::bad_day_of_long_month;
  }
  if (date.year < FIRST_PLAUSIBLE_YEAR) return date_check::too_early;
  return date.year > LAST_PLAUSIBLE_YEAR ? date_check::too_late : date_check::plausible;
}

int hex_digit(char c) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return c > '9' ? c - 'A' + 10 : c - '0';
}

}  // namespace

date_check parse_date(std::string_view text, version& result) {
  text = from(text, text.find_first_of(DIGITS));
  result.month = parse_number(text);
  result.day = parse_number(text);
  result.year = parse_number(text);
  if (result.year < CENTURY) result.year += SHORT_YEAR_BASE;
  return check_date(result);
}

void parse_version(std::string_view text, version& result) {
  for (std::int32_t& part : result.parts) part = parse_number(text);
}

std::uint8_t parse_hex(std::string_view text) {
  int value = 0;
  for (const char c : from(text, text.find_first_not_of("0xX")).substr(0, 2)) {
    value = value * 16 + hex_digit(c);
  }
  return static_cast<std::uint8_t>(value);
}

}  // namespace tarnel
