// The program's one formatter. It takes printf-style texts, but the arguments carry their types, so
// no format, even one from a language file, can read the wrong thing:
//  - %s, %S and %ws all take narrow or wide text and convert it as needed;
//  - length prefixes (l, ll, h, I64) are accepted and ignored;
//  - an argument that is missing, or is no text or no number where one is asked for, prints
//  nothing.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace tarnel {

// An integer keeps both readings of its bits: %d shows the first, %u and %X the second.
struct format_integer {
  std::int64_t as_signed;
  std::uint64_t as_unsigned;
};

using format_arg = std::variant<format_integer, double, std::string_view, std::u16string_view>;

template <typename T>
format_arg make_format_arg(const T& value) {
  if constexpr (std::is_enum_v<T>) {
    return make_format_arg(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::integral<T>) {
    using promoted = decltype(+value);
    return format_integer{static_cast<std::make_signed_t<promoted>>(value),
                          static_cast<std::make_unsigned_t<promoted>>(value)};
  } else if constexpr (std::floating_point<T>) {
    return static_cast<double>(value);
  } else if constexpr (std::convertible_to<const T&, std::string_view>) {
    return std::string_view{value};
  } else {
    return std::u16string_view{value};
  }
}

std::string vformat_text(std::string_view format, std::span<const format_arg> args);
std::u16string vformat_text(std::u16string_view format, std::span<const format_arg> args);

// The result is narrow or wide as the format is.
template <typename Format, typename... Args>
auto format_text(const Format& format, const Args&... args) {
  return vformat_text(format, std::array<format_arg, sizeof...(Args)>{make_format_arg(args)...});
}

}  // namespace tarnel
