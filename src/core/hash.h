// The chained hash table from byte-string keys to 32-bit values. Its items are stored in index
// files, so their layout, the hash function and the order of a chain are part of that format.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/heap.h"

namespace tarnel {

enum hash_flag : std::uint8_t {
  HASH_FLAG_NONE = 0,
  HASH_FLAG_NOCASE = 2,  // keys are lower-cased
  HASH_FLAG_INTKEY = 4,  // keys are four bytes, kept in the item; only such a table can be saved
};

enum hash_mode : std::uint8_t {
  HASH_MODE_FIRST = 0,  // an equal key keeps its first value
  HASH_MODE_MULTI = 2,  // equal keys stand side by side, in the order of their adding
};

struct hashitem {
  std::uint32_t key;  // an offset into the key texts, or the integer key itself
  std::int32_t value;
  std::int32_t next;  // 0 in an empty bucket head, -1 at the end of a chain
  std::int32_t key_length;
};
static_assert(sizeof(hashitem) == 16);

// One entry that a lookup found. Lookups leave the table untouched, so threads may share it.
struct hash_hit {
  std::int32_t value;
  std::int32_t item;
};

constexpr std::uint32_t hash_djb2x(std::string_view bytes) {
  std::uint32_t code = 5381;
  for (const char byte : bytes) {
    code = (code * 33) ^ static_cast<std::uint32_t>(static_cast<std::int8_t>(byte));
  }
  return code;
}

struct hash {
  // A table of no buckets finds nothing and takes nothing.
  explicit hash(std::int32_t buckets = 0, hash_flag flags = HASH_FLAG_NONE);

  std::int32_t buckets;
  hash_flag flags;
  heap<hashitem> items{ID_HASH_ITEMS};  // the bucket heads come first
  heap<char> texts{ID_HASH_STR};
  std::vector<std::int32_t> chain_ends;  // by bucket, so that adding need not walk a long chain
};

// An integer key is passed as bytes_of(key). A loaded table takes no further entries.
void hash_add(hash& table, std::string_view key, std::int32_t value, hash_mode mode);
std::optional<hash_hit> hash_find(const hash& table, std::string_view key);
// Starts to read the bucket of a key, so that a lookup soon after waits less for memory.
void hash_prefetch(const hash& table, std::string_view key);
// After hash_prefetch, starts to read the item that follows the bucket's first.
void hash_prefetch_chain(const hash& table, std::string_view key);
// The next entry with the same key.
std::optional<hash_hit> hash_findnext(const hash& table, hash_hit previous);

void hash_save(const hash& table, std::string& output);
// Nothing when the sizes do not add up, a chain leaves the table or loops, or a value does not lie
// below `value_count`.
std::optional<hash> hash_load(byte_reader& input, std::int32_t value_count);

}  // namespace tarnel
