#include "core/format.h"

#include <gtest/gtest.h>

#include "core/text.h"

namespace tarnel {
namespace {

TEST(format, reads_like_printf) {
  EXPECT_EQ(format_text("[%4d|%-4d|%04d|%02d]", 7, 7, -7, 123), "[   7|7   |-007|123]");
  EXPECT_EQ(format_text("%08X %04x %-4hX|", 0xBEEFU, -1, 255), "0000BEEF ffffffff FF  |");
  EXPECT_EQ(format_text("%d %X", 0xE0000235U, 0xE0000235U), "-536870347 E0000235");
  EXPECT_EQ(format_text("%ld", std::int64_t{1} << 40), "1099511627776");
  EXPECT_EQ(format_text("%.03f %.1f%%", 1.5, 15.56), "1.500 15.6%");
  EXPECT_EQ(format_text("%c%-*s|%*s|%.*s", '+', 3, "a", 3, "b", 2, "cde"), "+a  |  b|cd");
}

TEST(format, takes_either_kind_of_text_for_every_text_conversion) {
  EXPECT_EQ(format_text("%s %ws %S", u"a", "b", std::u16string{u"c"}), "a b c");
  EXPECT_EQ(format_text(u"%s %ws %S", "a", u"б", std::string{"c"}), u"a б c");
}

TEST(format, survives_a_hostile_format) {
  EXPECT_EQ(format_text(u"%s|%d|%s%s%d", 1, u"text"), u"||");
  EXPECT_EQ(format_text(u"%n %p 100%", 1), u"%n %p 100");
  EXPECT_LE(format_text(u"%2000000000d%.2000000000f", 1, 1e300).size(), 5000U);
}

TEST(text, numbers_end_at_the_first_other_character_and_saturate) {
  EXPECT_EQ(to_number(" \t-12x3"), -12);
  EXPECT_EQ(to_number(u"abc"), 0);
  EXPECT_EQ(to_number("+99999999999999999999999"), INT32_MAX);
  EXPECT_EQ(to_number("-99999999999999999999999"), INT32_MIN);
}

TEST(text, case_is_ignored_beyond_ascii) {
  EXPECT_TRUE(contains_nocase(u"D:\\Драйверы\\x", u"ДРАЙВЕРЫ\\X"));
  EXPECT_TRUE(ends_with_nocase(u"a.7Z", u".7z"));
  EXPECT_FALSE(ends_with_nocase(u"z", u".7z"));
}

}  // namespace
}  // namespace tarnel
