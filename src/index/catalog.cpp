#include "index/catalog.h"

#include <array>
#include <new>

#include "core/bytes.h"
#include "core/log.h"
#include "core/text.h"
#include "platform/codepage.h"

namespace tarnel {
namespace {

using namespace std::string_view_literals;

// The name is big-endian UTF-16 less its first byte; the value behind it is little-endian.
constexpr std::string_view ATTRIBUTE_NAME = "O\0S\0A\0t\0t\0r"sv;
constexpr std::size_t VALUE_DISTANCE = 19;
constexpr std::size_t MAX_VALUE_LENGTH = 4095;

}  // namespace

std::string catalog_osattr(std::string_view catalog_bytes) {
  std::u16string longest;
  // A value that begins inside the last one, at an even distance, is only a tail of it.
  std::array<std::size_t, sizeof(char16_t)> read_up_to{};
  for (std::size_t name = catalog_bytes.find(ATTRIBUTE_NAME); name != catalog_bytes.npos;
       name = catalog_bytes.find(ATTRIBUTE_NAME, name + 1)) {
    const std::size_t start = name + VALUE_DISTANCE;
    std::size_t& last_end = read_up_to[start % sizeof(char16_t)];
    if (start >= catalog_bytes.size() || start < last_end) continue;
    std::u16string value =
        utf16_text(catalog_bytes.substr(start, MAX_VALUE_LENGTH * sizeof(char16_t)));
    last_end = start + value.size() * sizeof(char16_t);
    if (value.size() > longest.size()) longest = std::move(value);
  }
  return to_ansi(longest);
}

void driverpack_parsecat(driverpack& pack, std::u16string_view folder, std::u16string_view name,
                         std::string_view bytes) try {
  const std::string attribute = catalog_osattr(bytes);
  if (attribute.empty()) return;
  pack.catalog_list.try_emplace(lowercased(to_ansi(folder) + to_ansi(name)),
                                heap_memcpyz_dup(pack.text, attribute));
} catch (const std::bad_alloc&) {
  pack.is_incomplete = true;
  log_err("ERROR in driverpack_parsecat(): out of memory,'%ws%ws'\n", folder, name);
}

}  // namespace tarnel
