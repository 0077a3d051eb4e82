#include "core/hash.h"

#include "core/text.h"

namespace tarnel {
namespace {

constexpr std::int32_t EMPTY_HEAD = 0;
constexpr std::int32_t END_OF_CHAIN = -1;

std::string_view hash_getkey(const hash& table, const hashitem& item) {
  if (table.flags == HASH_FLAG_INTKEY) return bytes_of(item.key);
  return {table.texts.data() + item.key, static_cast<std::size_t>(item.key_length)};
}

std::int32_t bucket_of(const hash& table, std::string_view key) {
  return static_cast<std::int32_t>(hash_djb2x(key) % static_cast<std::uint32_t>(table.buckets));
}

// The number of a key in a table of integer keys, when it has the size of one.
std::optional<std::uint32_t> integer_key(const hash& table, std::string_view key) {
  if (table.flags != HASH_FLAG_INTKEY || key.size() != sizeof(std::uint32_t)) return std::nullopt;
  return byte_reader{key}.read<std::uint32_t>();
}

std::optional<hash_hit> find_from(const hash& table, std::int32_t index, std::string_view key) {
  // Comparing numbers spares a call that compares bytes at every item of the chain.
  const std::optional<std::uint32_t> number = integer_key(table, key);
  for (; index != END_OF_CHAIN; index = table.items[index].next) {
    const hashitem& item = table.items[index];
    const bool is_match = number ? item.key == *number : hash_getkey(table, item) == key;
    if (is_match) return hash_hit{.value = item.value, .item = index};
  }
  return std::nullopt;
}

std::optional<hash_hit> find_exact(const hash& table, std::string_view key) {
  if (table.buckets == 0) return std::nullopt;
  const std::int32_t head = bucket_of(table, key);
  return table.items[head].next == EMPTY_HEAD ? std::nullopt : find_from(table, head, key);
}

std::uint32_t store_key(hash& table, std::string_view key) {
  if (table.flags == HASH_FLAG_INTKEY) return byte_reader{key}.read<std::uint32_t>().value_or(0);
  const std::uint32_t offset = table.texts.count();
  table.texts.insert(table.texts.end(), key.begin(), key.end());
  return offset;
}

void add_exact(hash& table, std::string_view key, std::int32_t value, hash_mode mode) {
  if (table.chain_ends.empty() || (mode == HASH_MODE_FIRST && find_exact(table, key))) return;
  const hashitem entry{.key = store_key(table, key),
                       .value = value,
                       .next = END_OF_CHAIN,
                       .key_length = static_cast<std::int32_t>(key.size())};
  const std::int32_t head = bucket_of(table, key);
  std::int32_t& chain_end = table.chain_ends[head];
  if (table.items[head].next == EMPTY_HEAD) {
    table.items[head] = entry;
    chain_end = head;
  } else {
    const std::int32_t added = heap_allocitem_i(table.items, entry);
    table.items[chain_end].next = added;
    chain_end = added;
  }
}

// Items are only ever appended, so a sound link points forward; that also rules out a loop.
bool is_sound_item(const hash& table, std::int32_t index, std::int32_t value_count) {
  const hashitem& item = table.items[index];
  if (item.next == EMPTY_HEAD) return index < table.buckets;
  if (item.value < 0 || item.value >= value_count) return false;
  return item.next == END_OF_CHAIN ||
         (item.next > index && item.next >= table.buckets && table.items.has_index(item.next));
}

// A key of a table without case is lowered before its bucket is known, which a hint should not do.
bool can_prefetch(const hash& table) {
  return table.buckets != 0 && table.flags != HASH_FLAG_NOCASE;
}

}  // namespace

hash::hash(std::int32_t buckets, hash_flag flags)
    : buckets(buckets), flags(flags), chain_ends(buckets) {
  items.resize(buckets);
}

void hash_add(hash& table, std::string_view key, std::int32_t value, hash_mode mode) {
  if (table.flags == HASH_FLAG_NOCASE) {
    add_exact(table, lowercased(key), value, mode);
  } else {
    add_exact(table, key, value, mode);
  }
}

std::optional<hash_hit> hash_find(const hash& table, std::string_view key) {
  return table.flags == HASH_FLAG_NOCASE ? find_exact(table, lowercased(key))
                                         : find_exact(table, key);
}

void hash_prefetch(const hash& table, std::string_view key) {
  if (can_prefetch(table)) __builtin_prefetch(&table.items[bucket_of(table, key)]);
}

void hash_prefetch_chain(const hash& table, std::string_view key) {
  if (!can_prefetch(table)) return;
  const std::int32_t next = table.items[bucket_of(table, key)].next;
  if (next != EMPTY_HEAD && next != END_OF_CHAIN) __builtin_prefetch(&table.items[next]);
}

std::optional<hash_hit> hash_findnext(const hash& table, hash_hit previous) {
  const hashitem& item = table.items[previous.item];
  return find_from(table, item.next, hash_getkey(table, item));
}

void hash_save(const hash& table, std::string& output) {
  output += bytes_of(table.buckets);
  heap_save(table.items, output);
}

std::optional<hash> hash_load(byte_reader& input, std::int32_t value_count) {
  hash table{0, HASH_FLAG_INTKEY};
  table.buckets = input.read<std::int32_t>().value_or(-1);
  if (table.buckets < 0 || !heap_load(table.items, input) || table.items.count() < table.buckets) {
    return std::nullopt;
  }
  for (std::int32_t index = 0; index < table.items.count(); ++index) {
    if (!is_sound_item(table, index, value_count)) return std::nullopt;
  }
  return table;
}

}  // namespace tarnel
