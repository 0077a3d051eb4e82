#include "core/text_heap.h"

namespace tarnel {

text_offset heap_memcpy(text_heap& store, std::string_view bytes) {
  const text_offset offset = store.count();
  store.insert(store.end(), bytes.begin(), bytes.end());
  return offset;
}

text_offset heap_memcpyz(text_heap& store, std::string_view text) {
  const text_offset offset = heap_memcpy(store, text);
  store.push_back('\0');
  return offset;
}

text_offset heap_memcpyz_dup(text_heap& store, std::string_view text) {
  constexpr std::int32_t DUP_BUCKETS = 8192;
  if (!store.dup) store.dup.emplace(DUP_BUCKETS);
  if (const std::optional<hash_hit> known = hash_find(*store.dup, text)) return known->value;
  const text_offset offset = heap_memcpyz(store, text);
  hash_add(*store.dup, text, offset, HASH_MODE_MULTI);
  return offset;
}

}  // namespace tarnel
