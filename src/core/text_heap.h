// The store of a state's or a pack's texts, which their records refer to by byte offset.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/heap.h"

namespace tarnel {

using text_offset = std::int32_t;

// An open-addressed table of texts that lie in a store. A large pack asks it a million times.
struct shared_texts {
  struct slot {
    std::uint32_t code = 0;  // 0 in a free slot
    text_offset offset = 0;
    std::uint32_t length = 0;
  };

  std::vector<slot> slots;  // a power of two, at most half of them in use
  std::size_t used = 0;
};

struct text_heap : heap<char> {
  using heap::heap;

  // The bytes from an offset to the end of the store; none for an offset outside it.
  std::string_view from(text_offset offset) const {
    return has_index(offset) ? std::string_view{data(), size()}.substr(offset) : std::string_view{};
  }

  // The narrow text at an offset, without its terminator.
  std::string_view text_at(text_offset offset) const {
    const std::string_view bytes = from(offset);
    return bytes.substr(0, bytes.find('\0'));
  }

  // The texts stored by heap_memcpyz_dup. It may be dropped once the store is complete.
  std::optional<shared_texts> dup;
};

// Each appends and returns the offset: the bytes alone, the bytes and a terminator, or the same
// unless an equal text was stored this way before. The bytes must not lie in the store itself.
text_offset heap_memcpy(text_heap& store, std::string_view bytes);
text_offset heap_memcpyz(text_heap& store, std::string_view text);
text_offset heap_memcpyz_dup(text_heap& store, std::string_view text);

}  // namespace tarnel
