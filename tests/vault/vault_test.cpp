/*
 * Feeds short texts to a vault of three keys and checks what each row then gives as text and as
 * number. Most cases go through parsed(), which runs the two steps in the order they need: parse
 * reads the lines, then follow_references settles rows that name other rows. The last test checks
 * the decoding of raw bytes on its own.
 */
#include "vault/vault.h"

#include <gmock/gmock.h>

#include <array>
#include <climits>

namespace tarnel {
namespace {

using namespace std::literals;

// Each value is the index of its key in KEYS, so both must keep the same order.
enum row { A, B, C };
constexpr std::array<std::string_view, 3> KEYS{"A", "B", "C"};

vault parsed(std::u16string_view text) {
  vault result{KEYS};
  result.parse(std::u16string{text});
  result.follow_references();
  return result;
}

TEST(vault, reads_values) {
  // Only row A is checked. A later line replaces both text and number, 0x anywhere before a
  // comment makes the number hexadecimal, and numbers too large are clamped, not wrapped. A //
  // cuts the line even inside quotes, which leaves the quote open and the text empty.
  const struct {
    std::u16string_view file;
    std::u16string_view text;
    int number;
  } cases[] = {
      {u"A=12", u"", 12},
      {u" \tA ignored = -12px // 0x", u"", -12},
      {u"A = 0xfF", u"", 255},
      {u"A = 0X10", u"", 0},
      {u"A = 10 0x", u"", 16},
      {u"A = 0xFF000000", u"", INT_MAX},
      {u"A = -0xFFFFFFFFFFFFFFFFF", u"", INT_MIN},
      {u"A = 1\nA = 2", u"", 2},
      {u"A = \"text\"\nA = unknown", u"", 0},
      {u"A = B \" x = 1 \" \"more\"", u" x = 1 ", 0},
      {uR"(A = "a\nb\0c\d\")", u"a\nb\0c\\d\\"sv, 0},
      {u"A = \"text\"\nA = \"http://cut\"", u"", 0},
      {u"A = \"open\nB = \"", u"", 0},
      {u"A = 1\na = 2\nAA = 3\nA 4\n= 5\n// A = 6\nA // = 7\n\u0141 = 8", u"", 1},
      {u"A = 1\0\nA = 2"sv, u"", 1},
      {u"A = B\r\nB = \"later\"\r\n", u"later", 0},
      {u"A = 5\nA = A", u"", 5},
  };
  for (const auto& [file, text, number] : cases) {
    SCOPED_TRACE(testing::PrintToString(file));
    const vault values = parsed(file);
    EXPECT_EQ(values.text(A), text);
    EXPECT_EQ(values.number(A), number);
  }
}

TEST(vault, chain_of_references_resolves_in_table_order) {
  EXPECT_EQ(parsed(u"A = 1\nC = B\nB = A\nA = 2").number(C), 2);
  // A is settled before B, so it gets the 1 that B took from C while C was still 1; C = 2 comes
  // too late for it.
  EXPECT_EQ(parsed(u"C = 1\nA = B\nB = C\nC = 2").number(A), 1);
}

TEST(vault, unset_and_unknown_rows_read_as_nothing) {
  const vault values = parsed(u"A = C\nB = 1");
  EXPECT_THAT(values.unset_keys(), testing::ElementsAre("A", "C"));
  // Row 0 refers to the unset C, while -1 and 3 lie just outside the table.
  for (const int row : {-1, 0, 3}) {
    EXPECT_EQ(values.text(row), u"");
    EXPECT_EQ(values.number(row), 0);
  }
}

TEST(vault, decodes_by_byte_order_mark) {
  // The sv suffix is needed where the bytes contain a nul. An odd last byte in UTF-16 is dropped,
  // and without a mark 0xE9 becomes U+00E9.
  const std::pair<std::string_view, std::u16string_view> cases[] = {
      {"\xEF\xBB\xBFx\xD0\xAF", u"x\u042F"},
      {"\xFF\xFEx\0\x2F\x04"sv, u"x\u042F"},
      {"\xFE\xFF\0x\x04\x2F"sv, u"x\u042F"},
      {"\xFF\xFEx\0y"sv, u"x"},
      {"x\xE9", u"x\u00E9"},
      {"\xEF\xBB", u""},
      {"", u""},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(vault_decode(bytes), text);
}

}  // namespace
}  // namespace tarnel
