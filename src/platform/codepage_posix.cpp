/*
 * Converts text by two routes: UTF-8 goes through iconv in `convert`, while the ANSI functions map
 * Latin-1 directly, one byte for each UTF-16 unit.
 */
#include "platform/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <clocale>
#include <cwctype>

#include "platform/unique_any.h"

namespace tarnel {
namespace {

constexpr char16_t LAST_LATIN1 = 0xFF;
// A unit needs at most three bytes, and a surrogate pair four for its two units. The other way a
// byte yields at most one unit, so the output never runs out of room.
constexpr std::size_t MAX_UTF8_BYTES_PER_UNIT = 3;

template <typename To, typename From>
std::basic_string<To> convert(const char* to, const char* from, std::basic_string<From> input) {
  const unique_any<iconv_t, iconv_close> converter{iconv_open(to, from)};
  std::basic_string<To> output(input.size() * MAX_UTF8_BYTES_PER_UNIT, To{});
  char* source = reinterpret_cast<char*>(input.data());
  char* target = reinterpret_cast<char*>(output.data());
  std::size_t source_left = input.size() * sizeof(From);
  std::size_t target_left = output.size() * sizeof(To);
  // iconv moves the pointers and counts past what it converted. When it stops early, one input
  // unit is skipped and so dropped, and the rest is tried again.
  while (source_left > 0) {
    iconv(converter.get(), &source, &source_left, &target, &target_left);
    if (source_left > 0) {  // It stopped at a malformed unit.
      source += sizeof(From);
      source_left -= sizeof(From);
    }
  }
  output.resize(output.size() - target_left / sizeof(To));
  return output;
}

}  // namespace

std::string to_ansi(std::u16string_view text) {
  std::string bytes;
  to_ansi(text, bytes);
  return bytes;
}

void to_ansi(std::u16string_view text, std::string& bytes) {
  bytes.resize(text.size());
  std::ranges::transform(text, bytes.begin(),
                         [](char16_t c) { return c <= LAST_LATIN1 ? static_cast<char>(c) : '?'; });
}

std::u16string from_ansi(std::string_view text) {
  std::u16string units(text.size(), u'\0');
  // Without the unsigned step a signed char would be sign-extended, and byte 0xE9 would become
  // 0xFFE9.
  std::ranges::transform(text, units.begin(), [](char c) { return static_cast<unsigned char>(c); });
  return units;
}

// Naming the byte order keeps iconv from writing a byte order mark.
std::string to_utf8(std::u16string_view text) {
  return convert<char>("UTF-8", "UTF-16LE", std::u16string(text));
}

std::u16string from_utf8(std::string_view text) {
  return convert<char16_t>("UTF-16LE", "UTF-8", std::string(text));
}

char16_t upper_case(char16_t character) {
  // Created on the first call and kept for the life of the process; the result does not depend on
  // the user's locale.
  static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  return static_cast<char16_t>(towupper_l(character, unicode));
}

void use_user_locale() {}

}  // namespace tarnel
