#include "platform/codepage.h"

#include <clocale>

#include "platform/win32.h"

namespace tarnel {
namespace {

void encode(UINT code_page, std::u16string_view text, std::string& bytes) {
  const auto convert = [&](char* output, int room) {
    return WideCharToMultiByte(code_page, 0, wide(text.data()), static_cast<int>(text.size()),
                               output, room, nullptr, nullptr);
  };
  bytes.clear();
  if (text.empty()) return;
  // One byte a character is the common case, and spares the measuring pass.
  bytes.resize(text.size());
  int size = convert(bytes.data(), static_cast<int>(bytes.size()));
  if (size == 0) {
    bytes.resize(convert(nullptr, 0));
    size = convert(bytes.data(), static_cast<int>(bytes.size()));
  }
  bytes.resize(size);
}

std::string encode(UINT code_page, std::u16string_view text) {
  std::string bytes;
  encode(code_page, text, bytes);
  return bytes;
}

std::u16string decode(UINT code_page, std::string_view bytes) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  std::u16string text(bytes.size(), u'\0');
  text.resize(MultiByteToWideChar(code_page, 0, bytes.data(), size, wide(text.data()), size));
  return text;
}

}  // namespace

std::string to_ansi(std::u16string_view text) {
  return encode(CP_ACP, text);
}

void to_ansi(std::u16string_view text, std::string& bytes) {
  encode(CP_ACP, text, bytes);
}

std::u16string from_ansi(std::string_view text) {
  return decode(CP_ACP, text);
}

std::string to_utf8(std::u16string_view text) {
  return encode(CP_UTF8, text);
}

std::u16string from_utf8(std::string_view text) {
  return decode(CP_UTF8, text);
}

char16_t upper_case(char16_t character) {
  wchar_t letter = character;
  CharUpperBuffW(&letter, 1);
  return letter;
}

void use_user_locale() {
  // Character types only: numbers in logs and file names keep their decimal point.
  std::setlocale(LC_CTYPE, "");
}

}  // namespace tarnel
