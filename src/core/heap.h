// The growable store of records. It moves when it grows, so records refer to each other by index.
#pragma once

#include <cstdint>
#include <vector>

#include "core/bytes.h"

namespace tarnel {

// Names a store's owner, and by that its first size.
enum heap_tag : std::uint8_t {
  ID_HASH_ITEMS,
  ID_HASH_STR,
  ID_STATE_DEVICES,
  ID_STATE_DRIVERS,
  ID_STATE_TEXT,
  ID_DRIVERPACK_inffile,
  ID_DRIVERPACK_manufacturer,
  ID_DRIVERPACK_desc_list,
  ID_DRIVERPACK_HWID_list,
  ID_DRIVERPACK_text,
  ID_MATCHER,
  ID_MANAGER,
};

constexpr std::size_t heap_first_size(heap_tag tag) {
  constexpr std::size_t KB = 1024;
  switch (tag) {
    case ID_HASH_ITEMS:
    case ID_HASH_STR: return 1 * KB;
    case ID_DRIVERPACK_inffile:
    case ID_DRIVERPACK_manufacturer: return 4 * KB;
    case ID_DRIVERPACK_text: return 32 * KB;
    case ID_STATE_DEVICES: return 64 * KB;
    case ID_STATE_TEXT: return 128 * KB;
    case ID_STATE_DRIVERS: return 256 * KB;
    default: return 8 * KB;
  }
}

// A vector with a first size, the signed 32-bit count that stored indexes are checked against,
// and a saved form.
template <typename T>
class heap : public std::vector<T> {
 public:
  explicit heap(heap_tag tag) { this->reserve(heap_first_size(tag) / sizeof(T)); }

  std::int32_t count() const { return static_cast<std::int32_t>(this->size()); }
  bool has_index(std::int32_t index) const { return index >= 0 && index < count(); }
};

// Appends an item and returns its index.
template <typename T>
std::int32_t heap_allocitem_i(heap<T>& store, const T& item = {}) {
  store.push_back(item);
  return store.count() - 1;
}

// What stands before a store's bytes in a file.
struct heap_header {
  std::int32_t used;   // bytes
  std::int32_t count;  // items; 0 for a store of text
};

template <stored_record T>
void heap_save(const heap<T>& store, std::string& output) {
  const std::size_t used = store.size() * sizeof(T);
  output += bytes_of(heap_header{.used = static_cast<std::int32_t>(used),
                                 .count = sizeof(T) == 1 ? 0 : store.count()});
  output.append(reinterpret_cast<const char*>(store.data()), used);
}

// Replaces the contents. False, with the store untouched, when the sizes do not add up.
template <stored_record T>
[[nodiscard]] bool heap_load(heap<T>& store, byte_reader& input) {
  const std::optional<heap_header> header = input.read<heap_header>();
  if (!header || header->used < 0 || header->count < 0) return false;
  if (sizeof(T) != 1 && header->used != header->count * std::int64_t{sizeof(T)}) return false;
  const std::optional<std::string_view> bytes = input.take(header->used);
  if (!bytes) return false;
  store.resize(bytes->size() / sizeof(T));
  if (!bytes->empty()) std::memcpy(store.data(), bytes->data(), bytes->size());
  return true;
}

}  // namespace tarnel
