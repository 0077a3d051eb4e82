// Small operations on narrow (ANSI) and wide (UTF-16) text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tarnel {

// In place, by the user's ANSI code page once the log has started.
void strtoupper(std::span<char> bytes);
void strtolower(std::span<char> bytes);
std::string uppercased(std::string_view text);
std::string lowercased(std::string_view text);
std::u16string uppercased(std::u16string_view text);

bool contains(std::string_view text, std::string_view part);
bool contains(std::u16string_view text, std::u16string_view part);

// The position of the first match without regard to case, or npos.
std::size_t find_nocase(std::u16string_view text, std::u16string_view part);
bool contains_nocase(std::string_view text, std::string_view part);
bool contains_nocase(std::u16string_view text, std::u16string_view part);
bool equals_nocase(std::string_view a, std::string_view b);
bool equals_nocase(std::u16string_view a, std::u16string_view b);
bool starts_with_nocase(std::u16string_view text, std::u16string_view start);
bool ends_with_nocase(std::u16string_view text, std::u16string_view end);

constexpr bool is_digit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// Leading white space, an optional sign, then digits as far as they go. No digits give 0; a number
// beyond 32 bits gives the nearest that fits.
std::int32_t to_number(std::string_view text);
std::int32_t to_number(std::u16string_view text);

// Each LF becomes CR LF, as in a Windows text file.
std::string with_crlf(std::string_view text);

}  // namespace tarnel
