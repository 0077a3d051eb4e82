/*
 * Reads dates, version numbers and hexadecimal scores from text, mostly by taking one number after
 * another off its front.
 */
#include "index/inf_values.h"

#include <algorithm>

#include "core/text.h"

namespace tarnel {
namespace {

constexpr std::string_view DIGITS = "0123456789";

constexpr int CENTURY = 100;
constexpr int SHORT_YEAR_BASE = 1900;

std::string_view from(std::string_view text, std::size_t position) {
  // Clamped because a search that finds nothing passes npos, for which substr would throw.
  return text.substr(std::min(position, text.size()));
}

// Takes the number, and one separator behind it, off the front of the text.
std::int32_t parse_number(std::string_view& text) {
  const std::int32_t number = to_number(text);
  text = from(from(text, text.find_first_not_of(DIGITS)), 1);
  return number;
}

int hex_digit(char c) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return c > '9' ? c - 'A' + 10 : c - '0';
}

}  // namespace

// Month comes first, and a year below 100 counts from 1900: "04/01/99" gives month 4, day 1, year
// 1999.
void parse_date(std::string_view text, version& result) {
  text = from(text, text.find_first_of(DIGITS));
  result.month = parse_number(text);
  result.day = parse_number(text);
  result.year = parse_number(text);
  if (result.year < CENTURY) result.year += SHORT_YEAR_BASE;
}

void parse_version(std::string_view text, version& result) {
  for (std::int32_t& part : result.parts) part = parse_number(text);
}

std::uint8_t parse_hex(std::string_view text) {
  int value = 0;
  // Leading zeros and the x are skipped, then two digits at most are read: "0x00F8" gives 15 * 16
  // + 8 = 248, and "0" gives 0.
  for (const char c : from(text, text.find_first_not_of("0xX")).substr(0, 2)) {
    value = value * 16 + hex_digit(c);
  }
  return static_cast<std::uint8_t>(value);
}

}  // namespace tarnel
