#include "index/inf_values.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(inf_values, dates_are_stored_as_read) {
  const std::pair<std::string_view, std::array<int, 3>> cases[] = {
      {"06/21/2006", {6, 21, 2006}},
      {"on 2-29-2000", {2, 29, 2000}},
      {"12/31/89", {12, 31, 1989}},
      {"1.1.2014", {1, 1, 2014}},
      {"4/31/2000", {4, 31, 2000}},
      {"13/1", {13, 1, 1900}},
      {"", {0, 0, 1900}},
  };
  for (const auto& [text, month_day_year] : cases) {
    version read{};
    parse_date(text, read);
    EXPECT_EQ((std::array{read.month, read.day, read.year}), month_day_year) << text;
  }
}

TEST(inf_values, versions_have_four_parts) {
  const std::pair<std::string_view, std::array<int, 4>> cases[] = {
      {"5.1.2600.7.9", {5, 1, 2600, 7}}, {"6.01", {6, 1, 0, 0}}, {"v3.2", {0, 3, 2, 0}}, {"", {}}};
  for (const auto& [text, parts] : cases) {
    version read{.day = 0, .month = 0, .year = 0, .parts = {-1, -1, -1, -1}};
    parse_version(text, read);
    EXPECT_EQ(read.parts, parts) << text;
  }
}

TEST(inf_values, a_feature_score_is_two_hexadecimal_digits) {
  const std::pair<std::string_view, int> cases[] = {{"0xFE", 254},      {"0Xfe", 254}, {"80", 128},
                                                    {"0x0000000A", 10}, {"100", 16},   {"0x", 0}};
  for (const auto& [text, value] : cases) EXPECT_EQ(parse_hex(text), value) << text;
}

}  // namespace
}  // namespace tarnel
