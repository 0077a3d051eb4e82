// What the program calls itself. The revision is written here only: the build names the program
// after it and the end-to-end tests read it from this file.
#pragma once

#include <array>
#include <string_view>

namespace tarnel {

constexpr int REVISION = 156;

constexpr int REVISION_DAY = 27;
constexpr int REVISION_MONTH = 12;
constexpr int REVISION_YEAR = 2014;

namespace about_detail {

// "R" and the decimal digits of the revision, zero-terminated.
constexpr auto revision_name() {
  std::array<char, 16> text{'R'};
  int length = 1;
  for (int rest = REVISION; rest > 0; rest /= 10) ++length;
  for (int rest = REVISION, end = length; rest > 0; rest /= 10) text[--end] = char('0' + rest % 10);
  return text;
}

constexpr auto REVISION_NAME_TEXT = revision_name();

}  // namespace about_detail

constexpr std::string_view REVISION_NAME{about_detail::REVISION_NAME_TEXT.data()};

}  // namespace tarnel
