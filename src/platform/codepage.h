// Conversions between UTF-16, UTF-8 and the ANSI code page. Linux has no such code page; Latin-1
// stands in for it there.
#pragma once

#include <string>
#include <string_view>

namespace tarnel {

// A character that the code page lacks becomes a look-alike or '?'.
std::string to_ansi(std::u16string_view text);
// The same into a buffer that the caller keeps, which spares an allocation when it is reused.
void to_ansi(std::u16string_view text, std::string& bytes);
std::u16string from_ansi(std::string_view text);

// Malformed input is replaced or dropped, never an error.
std::string to_utf8(std::u16string_view text);
std::u16string from_utf8(std::string_view text);

// The upper-case form by which Windows compares file names.
char16_t upper_case(char16_t character);

// Makes the C runtime's byte case conversion follow the ANSI code page.
void use_user_locale();

}  // namespace tarnel
