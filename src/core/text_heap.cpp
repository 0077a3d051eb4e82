/*
 * Appends texts to a store and hands out their offsets, which stay valid when the store grows and
 * moves. For shared texts a hash table beside the store holds offsets and lengths, and candidates
 * are compared with the stored bytes. Room is made before a slot is looked up, since growing the
 * table would leave the slot's reference dangling.
 */
#include "core/text_heap.h"

#include <algorithm>
#include <functional>

namespace tarnel {
namespace {

std::uint32_t code_of(std::string_view text) {
  // A hash of 0 becomes 1, because 0 marks a free slot.
  return std::max<std::uint32_t>(static_cast<std::uint32_t>(std::hash<std::string_view>{}(text)),
                                 1);
}

// The first slot on the code's way that is free or that `matches`.
template <typename Matches>
shared_texts::slot& probe(std::vector<shared_texts::slot>& slots, std::uint32_t code,
                          Matches matches) {
  // Ends only because a slot is free. The mask needs a power of two: with 1024 slots, code 1023
  // tries slot 1023, then 0.
  for (std::size_t place = code;; ++place) {
    shared_texts::slot& slot = slots[place & (slots.size() - 1)];
    if (slot.code == 0 || (slot.code == code && matches(slot))) return slot;
  }
}

void make_room(shared_texts& table) {
  constexpr std::size_t FIRST_SIZE = 1024;
  // An empty table gets 1024 slots at once; that one doubles when 512 are used.
  if (table.used < table.slots.size() / 2) return;
  std::vector<shared_texts::slot> larger(std::max(table.slots.size() * 2, FIRST_SIZE));
  for (const shared_texts::slot& slot : table.slots) {
    if (slot.code != 0) probe(larger, slot.code, [](const auto&) { return false; }) = slot;
  }
  table.slots = std::move(larger);
}

}  // namespace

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
  shared_texts& table = store.dup ? *store.dup : store.dup.emplace();
  make_room(table);
  const std::uint32_t code = code_of(text);
  shared_texts::slot& slot = probe(table.slots, code, [&](const shared_texts::slot& known) {
    return std::string_view{store.data() + known.offset, known.length} == text;
  });
  if (slot.code == 0) {
    // The text is appended before the slot is assigned, so if that throws, the slot stays free.
    slot = {.code = code,
            .offset = heap_memcpyz(store, text),
            .length = static_cast<std::uint32_t>(text.size())};
    ++table.used;
  }
  return slot.offset;
}

}  // namespace tarnel
