// The date and the four-part version of a driver.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarnel {

// In the year, or in the first part: the driver does not say.
constexpr std::int32_t VERSION_MISSING = -1;

struct version {
  std::int32_t day;
  std::int32_t month;
  std::int32_t year;
  std::array<std::int32_t, 4> parts;
};
static_assert(sizeof(version) == 28);

// An earlier year is a missing date, or a mistyped one.
constexpr bool has_date(const version& v) {
  return v.year >= 1000;
}

constexpr bool has_number(const version& v) {
  return v.parts[0] >= 0;
}

// As the locale writes dates, or the language's word for unknown.
std::u16string str_date(const version& v, std::uint32_t locale);

// The four parts as they are: "6.1.7600.0".
std::string version_number(const version& v);

// The same, or the language's word for unknown.
std::u16string str_version(const version& v);

}  // namespace tarnel
