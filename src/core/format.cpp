#include "core/format.h"

#include <algorithm>
#include <charconv>

#include "core/text.h"
#include "platform/codepage.h"

namespace tarnel {
namespace {

// Limits on what a format can ask for, so that a hostile one cannot exhaust the memory.
constexpr int MAX_WIDTH = 4096;
constexpr int MAX_DECIMALS = 20;
constexpr int DEFAULT_DECIMALS = 6;
constexpr int NO_PRECISION = -1;

struct conversion {
  bool left_aligned = false;
  bool zero_padded = false;
  int width = 0;
  int precision = NO_PRECISION;
};

std::string integer_digits(const format_integer& value, char16_t type) {
  if (type == 'd' || type == 'i') return std::to_string(value.as_signed);
  if (type == 'u') return std::to_string(value.as_unsigned);
  std::array<char, 2 * sizeof(value.as_unsigned)> buffer{};
  std::string digits(buffer.data(),
                     std::to_chars(buffer.begin(), buffer.end(), value.as_unsigned, 16).ptr);
  if (type == 'X') strtoupper(digits);
  return digits;
}

std::string real_digits(double value, int precision) {
  constexpr std::size_t LONGEST_DOUBLE = 312 + MAX_DECIMALS;
  const int decimals = precision < 0 ? DEFAULT_DECIMALS : std::min(precision, MAX_DECIMALS);
  std::array<char, LONGEST_DOUBLE> buffer{};
  return {
      buffer.data(),
      std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::fixed, decimals).ptr};
}

template <typename Char>
class formatter {
 public:
  using string = std::basic_string<Char>;
  using view = std::basic_string_view<Char>;

  formatter(view format, std::span<const format_arg> args) : rest_(format), args_(args) {}

  string run() && {
    for (auto percent = rest_.find('%'); percent != view::npos; percent = rest_.find('%')) {
      output_ += rest_.substr(0, percent);
      rest_.remove_prefix(percent + 1);
      const conversion how = read_conversion();
      if (rest_.empty()) break;
      const Char type = rest_.front();
      rest_.remove_prefix(1);
      convert(type, how);
    }
    output_ += rest_;
    return std::move(output_);
  }

 private:
  bool skip(std::string_view token) {
    if (!std::ranges::equal(rest_.substr(0, token.size()), token)) return false;
    rest_.remove_prefix(token.size());
    return true;
  }

  template <typename T>
  const T* peek_arg() const {
    return args_.empty() ? nullptr : std::get_if<T>(&args_.front());
  }

  void drop_arg() {
    if (!args_.empty()) args_ = args_.subspan(1);
  }

  int read_count() {
    std::int64_t count = 0;
    if (skip("*")) {
      if (const auto* given = peek_arg<format_integer>()) count = given->as_signed;
      drop_arg();
    } else if (!rest_.empty() && is_digit(rest_.front())) {
      count = to_number(rest_);
      while (!rest_.empty() && is_digit(rest_.front())) rest_.remove_prefix(1);
    }
    return static_cast<int>(std::clamp<std::int64_t>(count, 0, MAX_WIDTH));
  }

  conversion read_conversion() {
    conversion how;
    for (;;) {
      if (skip("-")) {
        how.left_aligned = true;
      } else if (skip("0")) {
        how.zero_padded = true;
      } else {
        break;
      }
    }
    how.width = read_count();
    if (skip(".")) how.precision = read_count();
    while (skip("l") || skip("h") || skip("w") || skip("I64")) continue;
    return how;
  }

  void convert(Char type, const conversion& how) {
    const auto* integer = peek_arg<format_integer>();
    switch (type) {
      case 'd':
      case 'i':
      case 'u':
      case 'x':
      case 'X':
        if (integer) put_number(integer_digits(*integer, type), how);
        break;
      case 'f':
        if (const auto* real = peek_arg<double>())
          put_number(real_digits(*real, how.precision), how);
        break;
      case 'c':
        if (integer) put_padded(string(1, static_cast<Char>(integer->as_unsigned)), how);
        break;
      case 's':
      case 'S': put_text_arg(how); break;
      case '%': output_ += type; return;
      default:  // No conversion: the text stands as it is.
        output_.append({'%', type});
        return;
    }
    drop_arg();
  }

  void put_text_arg(const conversion& how) {
    const auto put = [&](view text) {
      put_padded(how.precision < 0 ? text : text.substr(0, how.precision), how);
    };
    if (const auto* text = peek_arg<view>()) {
      put(*text);
    } else if constexpr (std::same_as<Char, char>) {
      if (const auto* other = peek_arg<std::u16string_view>()) put(to_ansi(*other));
    } else {
      if (const auto* other = peek_arg<std::string_view>()) put(from_ansi(*other));
    }
  }

  void put_number(std::string digits, const conversion& how) {
    if (how.zero_padded && !how.left_aligned && std::ssize(digits) < how.width) {
      digits.insert(digits.starts_with('-') ? 1 : 0, how.width - digits.size(), '0');
    }
    put_padded(string(digits.begin(), digits.end()), how);
  }

  void put_padded(view text, const conversion& how) {
    const std::size_t padding = std::ssize(text) < how.width ? how.width - text.size() : 0;
    if (!how.left_aligned) output_.append(padding, ' ');
    output_ += text;
    if (how.left_aligned) output_.append(padding, ' ');
  }

  view rest_;
  std::span<const format_arg> args_;
  string output_;
};

}  // namespace

std::string vformat_text(std::string_view format, std::span<const format_arg> args) {
  return formatter<char>{format, args}.run();
}

std::u16string vformat_text(std::u16string_view format, std::span<const format_arg> args) {
  return formatter<char16_t>{format, args}.run();
}

}  // namespace tarnel
