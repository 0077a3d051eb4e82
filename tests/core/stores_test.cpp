#include <gmock/gmock.h>

#include <random>

#include "core/hash.h"
#include "core/lzma86.h"
#include "core/text_heap.h"

namespace tarnel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

static_assert(hash_djb2x("") == 5381 && hash_djb2x("a") == 177604);
static_assert(hash_djb2x("\xE9") == 0xFFFD4A4C);

std::vector<std::int32_t> values_of(const hash& table, std::string_view key) {
  std::vector<std::int32_t> values;
  for (auto hit = hash_find(table, key); hit; hit = hash_findnext(table, *hit)) {
    values.push_back(hit->value);
  }
  return values;
}

std::string numbers(std::initializer_list<std::int32_t> values) {
  std::string bytes;
  for (const std::int32_t& value : values) bytes += bytes_of(value);
  return bytes;
}

TEST(hash_table, keeps_equal_keys_in_order_or_only_the_first) {
  hash table{1, HASH_FLAG_NOCASE};
  hash_add(table, "Strings", 1, HASH_MODE_MULTI);
  hash_add(table, "string", 2, HASH_MODE_FIRST);
  hash_add(table, "STRINGS", 3, HASH_MODE_MULTI);
  hash_add(table, "String", 4, HASH_MODE_FIRST);

  EXPECT_THAT(values_of(table, "stRings"), ElementsAre(1, 3));
  EXPECT_THAT(values_of(table, "string"), ElementsAre(2));
  EXPECT_THAT(values_of(hash{}, "string"), IsEmpty());
}

TEST(hash_table, has_a_fixed_saved_form) {
  hash table{1, HASH_FLAG_INTKEY};
  hash_add(table, bytes_of(7), 0, HASH_MODE_MULTI);
  hash_add(table, bytes_of(7), 1, HASH_MODE_MULTI);
  std::string saved;
  hash_save(table, saved);
  ASSERT_EQ(saved, numbers({1, 32, 2, /**/ 7, 0, 1, 4, /**/ 7, 1, -1, 4}));

  byte_reader reader{saved};
  EXPECT_THAT(values_of(hash_load(reader, 2).value(), bytes_of(7)), ElementsAre(0, 1));
}

TEST(hash_table, refuses_a_damaged_saved_form) {
  const std::pair<const char*, std::string> cases[] = {
      {"loop", numbers({1, 32, 2, /**/ 7, 0, 1, 4, /**/ 7, 1, 1, 4})},
      {"link past the end", numbers({1, 16, 1, /**/ 7, 0, 1, 4})},
      {"empty item in a chain", numbers({1, 32, 2, /**/ 7, 0, 1, 4, /**/ 7, 9, 0, 4})},
      {"value out of range", numbers({1, 16, 1, /**/ 7, 2, -1, 4})},
      {"more buckets than items", numbers({2, 16, 1, /**/ 7, 0, -1, 4})},
      {"count that overflows", numbers({0, 0, 1 << 28})},
      {"cut short", numbers({1, 16, 1, /**/ 7, 0})},
  };
  for (const auto& [name, saved] : cases) {
    byte_reader reader{saved};
    EXPECT_FALSE(hash_load(reader, 2)) << name;
  }
}

TEST(text_store, shares_only_whole_texts_that_were_stored_for_sharing) {
  text_heap store{ID_DRIVERPACK_text};
  EXPECT_EQ(heap_memcpyz(store, "abc"), 0);
  EXPECT_EQ(heap_memcpyz_dup(store, "abc"), 4);
  EXPECT_EQ(heap_memcpyz_dup(store, "ab"), 8);
  EXPECT_EQ(heap_memcpyz_dup(store, "abc"), 4);

  std::string saved;
  heap_save(store, saved);
  EXPECT_EQ(saved, numbers({11, 0}) + std::string("abc\0abc\0ab\0", 11));
}

TEST(lzma86, gives_back_data_however_well_it_packs) {
  std::mt19937 random;
  std::string noise(100'000, '\0');
  std::ranges::generate(noise, [&] { return static_cast<char>(random()); });
  for (const std::string& data : {noise, std::string(30 << 20, '\0'), std::string("x")}) {
    EXPECT_TRUE(lzma86_decode_buf(lzma86_encode_buf(data).value(), data.size()) == data);
  }
}

// The shorter of the passes with and without the filter is the block that trying both on one thread
// gives, in each outcome: the filter wins, loses, or changes nothing and ties.
TEST(lzma86, the_two_passes_give_the_block_that_trying_both_gives) {
  std::mt19937 random;
  std::string calls;  // to a few functions: the filter makes their addresses repeat
  while (calls.size() < 200'000) {
    calls += '\xE8';
    const auto target = static_cast<std::uint32_t>(0x1000 * (random() % 16));
    calls += bytes_of(static_cast<std::uint32_t>(target - (calls.size() + 4)));
    for (auto n = random() % 6; n > 0; --n) calls += static_cast<char>(random() % 0x80);
  }
  std::string look_alike;  // a repeat that the filter breaks up
  std::string text;
  for (int n = 0; n < 5000; ++n) {
    look_alike += std::string("\xE8\0\0\0\0abc", 8);
    text += "%PCI\\VEN_8086&DEV_" + std::to_string(random() % 10000) + "% = Install\r\n";
  }

  const struct {
    std::string data;
    bool is_filtered;
  } cases[] = {{calls, true}, {look_alike, false}, {text, false}, {"", false}, {"x", false}};
  for (const auto& [data, is_filtered] : cases) {
    const std::string both = lzma86_encode_buf(data).value();
    EXPECT_EQ(both.front() == 1, is_filtered) << data.size();
    const std::optional<std::string> plain = lzma86_encode_buf(data, x86_filter::off);
    const std::optional<std::string> filtered = lzma86_encode_buf(data, x86_filter::on);
    EXPECT_TRUE(lzma86_shorter(plain, filtered) == both) << data.size();
    EXPECT_FALSE(lzma86_shorter(plain, std::nullopt));
  }
}

TEST(lzma86, refuses_a_block_that_is_cut_or_claims_too_much) {
  constexpr std::size_t SIZE_FIELD = 6;
  const std::string block = lzma86_encode_buf(std::string(5000, 'x') + "end").value();
  EXPECT_FALSE(lzma86_decode_buf(block, 5002));
  EXPECT_FALSE(lzma86_decode_buf(block.substr(0, block.size() - 6), SIZE_MAX));
  EXPECT_FALSE(lzma86_decode_buf(block.substr(0, SIZE_FIELD), SIZE_MAX));
  for (const std::uint64_t size : {std::uint64_t{6000}, std::uint64_t{1} << 50}) {
    EXPECT_FALSE(
        lzma86_decode_buf(std::string(block).replace(SIZE_FIELD, 8, bytes_of(size)), SIZE_MAX));
  }
}

}  // namespace
}  // namespace tarnel
