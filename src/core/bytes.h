// Records as the bytes of a file. Stored numbers are little-endian, as they are in memory.
#pragma once

#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace tarnel {

static_assert(std::endian::native == std::endian::little);

// Without padding, so that every build writes the same bytes.
template <typename T>
concept stored_record = std::has_unique_object_representations_v<T> && !std::is_pointer_v<T>;

template <stored_record T>
std::string_view bytes_of(const T& record) {
  return {reinterpret_cast<const char*>(&record), sizeof(T)};
}

// Reads outside bytes from front to back and never past their end.
class byte_reader {
 public:
  explicit byte_reader(std::string_view bytes) : rest_(bytes) {}

  std::string_view rest() const { return rest_; }

  std::optional<std::string_view> take(std::size_t count) {
    if (count > rest_.size()) return std::nullopt;
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return taken;
  }

  template <stored_record T>
  std::optional<T> read() {
    const std::optional<std::string_view> bytes = take(sizeof(T));
    if (!bytes) return std::nullopt;
    T record;
    std::memcpy(&record, bytes->data(), sizeof(T));
    return record;
  }

 private:
  std::string_view rest_;
};

// The little-endian UTF-16 text at the start of the bytes, up to its terminator or their end, into
// a buffer that the caller may reuse. The bytes need no alignment.
inline void utf16_text(std::string_view bytes, std::u16string& text) {
  std::size_t length = 0;
  for (byte_reader reader{bytes}; reader.read<char16_t>().value_or(0) != 0;) ++length;
  text.resize(length);
  bytes.copy(reinterpret_cast<char*>(text.data()), length * sizeof(char16_t));
}

inline std::u16string utf16_text(std::string_view bytes) {
  std::u16string text;
  utf16_text(bytes, text);
  return text;
}

// The bytes of a UTF-16 text with its terminator.
inline std::string utf16_bytes(std::u16string_view text) {
  std::string bytes(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
  return bytes.append(sizeof(char16_t), '\0');
}

}  // namespace tarnel
