/*
 * Changes and compares letter case, searches text and reads numbers, for narrow and wide strings
 * alike. The comparisons that ignore case rest on same_letter, which puts both sides through
 * upper, so a change to upper alters each of them. Letters are matched one to one: texts of
 * different lengths are never equal. The two to_number overloads share read_number, which clamps
 * instead of overflowing.
 */
#include "core/text.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/codepage.h"

namespace tarnel {
namespace {

constexpr int FIRST_NON_ASCII = 0x80;
constexpr int CASE_DISTANCE = 'a' - 'A';

// ASCII is by far the common case, and must not depend on the locale.
char upper(char c) {
  // A char may be negative, and toupper is defined only for EOF and the values of an unsigned
  // char.
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= FIRST_NON_ASCII) return static_cast<char>(std::toupper(byte));
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - CASE_DISTANCE) : c;
}

char lower(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= FIRST_NON_ASCII) return static_cast<char>(std::tolower(byte));
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + CASE_DISTANCE) : c;
}

char16_t upper(char16_t c) {
  // The cast to char loses nothing, since only values below 0x80 reach it.
  return c >= FIRST_NON_ASCII ? upper_case(c) : static_cast<char16_t>(upper(static_cast<char>(c)));
}

constexpr auto same_letter = [](auto a, auto b) { return a == b || upper(a) == upper(b); };

template <typename Char>
std::size_t find_letters(std::basic_string_view<Char> text, std::basic_string_view<Char> part) {
  const auto match = std::search(text.begin(), text.end(), part.begin(), part.end(), same_letter);
  // An empty part is found at 0. In an empty text that position is also the end, so the end alone
  // doesn't mean "not found".
  return match == text.end() && !part.empty() ? text.npos : match - text.begin();
}

template <typename Char>
std::int32_t read_number(std::basic_string_view<Char> text) {
  using limits = std::numeric_limits<std::int32_t>;
  auto next = std::find_if(text.begin(), text.end(),
                           [](Char c) { return c != ' ' && (c < '\t' || c > '\r'); });
  const bool negative = next != text.end() && *next == '-';
  if (next != text.end() && (negative || *next == '+')) ++next;
  std::int64_t value = 0;
  // Stops at the first value above the 32-bit maximum, so the 64-bit sum can't overflow: the
  // largest possible is 2147483647 * 10 + 9. "99999999999" stops after ten digits and is clamped
  // to 2147483647.
  for (; next != text.end() && is_digit(*next) && value <= limits::max(); ++next) {
    value = value * 10 + (*next - '0');
  }
  // The sign is applied in 64 bits, so "-2147483648" comes out exactly: its value, one above the
  // maximum, is negated before the clamp.
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(negative ? -value : value, limits::min(), limits::max()));
}

}  // namespace

void strtoupper(std::span<char> bytes) {
  for (char& c : bytes) c = upper(c);
}

void strtolower(std::span<char> bytes) {
  for (char& c : bytes) c = lower(c);
}

std::string uppercased(std::string_view text) {
  std::string copy{text};
  strtoupper(copy);
  return copy;
}

std::string lowercased(std::string_view text) {
  std::string copy{text};
  strtolower(copy);
  return copy;
}

std::u16string uppercased(std::u16string_view text) {
  std::u16string copy{text};
  for (char16_t& c : copy) c = upper(c);
  return copy;
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != text.npos;
}

bool contains(std::u16string_view text, std::u16string_view part) {
  return text.find(part) != text.npos;
}

std::size_t find_nocase(std::u16string_view text, std::u16string_view part) {
  return find_letters(text, part);
}

bool contains_nocase(std::string_view text, std::string_view part) {
  return find_letters(text, part) != text.npos;
}

bool contains_nocase(std::u16string_view text, std::u16string_view part) {
  return find_letters(text, part) != text.npos;
}

bool equals_nocase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, same_letter);
}

bool equals_nocase(std::u16string_view a, std::u16string_view b) {
  return std::ranges::equal(a, b, same_letter);
}

bool starts_with_nocase(std::u16string_view text, std::u16string_view start) {
  // substr cuts at the end of a shorter text, which then differs in length from `start` and gives
  // false.
  return equals_nocase(text.substr(0, start.size()), start);
}

bool ends_with_nocase(std::u16string_view text, std::u16string_view end) {
  // The size test must come first: the unsigned subtraction would wrap, and substr would throw.
  return text.size() >= end.size() && equals_nocase(text.substr(text.size() - end.size()), end);
}

std::int32_t to_number(std::string_view text) {
  return read_number(text);
}

std::int32_t to_number(std::u16string_view text) {
  return read_number(text);
}

std::string with_crlf(std::string_view text) {
  std::string converted;
  converted.reserve(text.size());
  for (const char c : text) {
    // Looks at no earlier character, so the input should have bare LFs: "a\r\n" becomes "a\r\r\n".
    if (c == '\n') converted += '\r';
    converted += c;
  }
  return converted;
}

}  // namespace tarnel
