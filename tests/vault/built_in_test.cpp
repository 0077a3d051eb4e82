// The English texts and the Metallic theme, as they are built into the program.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "support/built_in_vaults.h"
#include "vault/boxes.h"
#include "vault/language.h"

namespace tarnel {
namespace {

using namespace std::literals;

class built_in : public testing::Test {
  void SetUp() override { use_built_in_vaults(); }
};

vault loaded(std::span<const std::string_view> keys, std::string_view text) {
  EXPECT_TRUE(std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; }));
  vault values{keys};
  vault_loadfromres(values, text);
  EXPECT_THAT(values.unset_keys(), testing::IsEmpty());
  return values;
}

// The WCAG ratio of two colours' luminance, from 1 to 21.
double contrast(std::uint32_t first, std::uint32_t second) {
  const auto luminance = [](std::uint32_t color) {
    const auto channel = [&](int shift) { return std::pow((color >> shift & 0xFF) / 255.0, 2.2); };
    return 0.05 + 0.2126 * channel(0) + 0.7152 * channel(8) + 0.0722 * channel(16);
  };
  const double ratio = luminance(first) / luminance(second);
  return std::max(ratio, 1 / ratio);
}

TEST_F(built_in, every_text_is_there_and_takes_the_arguments_that_it_is_given) {
  const std::map<int, std::u16string_view> conversions{
      {STR_STATUS_DEVPROBLEM, u"d"}, {STR_INST_EXTRACT, u"d%"},       {STR_UPD_TOTALSIZE, u"d"},
      {STR_UPD_AVAIL1, u"d"},        {STR_UPD_AVAIL2, u"d"},          {STR_UPD_AVAIL3, u"dd"},
      {STR_UPD_PROGRES, u"ssd%"},    {STR_DWN_DOWNLOADED_F, u"ssd%"}, {STR_DWN_SEEDS_F, u"dd"},
      {STR_DWN_WASTED_F, u"ss"}};
  const vault language = loaded(LANGUAGE_KEYS, built_in_language());
  for (int row = STR_LANG_NAME; row < STRING_COUNT; ++row) {
    SCOPED_TRACE(LANGUAGE_KEYS[row]);
    const std::u16string text{language.text(row)};
    EXPECT_EQ(text.empty(), row == STR_LANG_CODE || row == STR_ABOUT_SIZE);

    std::u16string found;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == u'%') found += text[++i];
    }
    EXPECT_EQ(found, conversions.contains(row) ? conversions.at(row) : u"");
  }
  EXPECT_EQ(lang_number(STR_LANG_CODE), 9);
  EXPECT_EQ(lang_text(STR_OPENSNAPSHOT), u"Snapshot files (*.snp)\0*.snp\0All files\0*.*\0\0"sv);
}

// A misspelt reference would quietly read as 0, and one that points down the table would not follow
// a theme file's change.
TEST_F(built_in, theme_refers_only_to_earlier_rows) {
  loaded(THEME_KEYS, built_in_theme());
  std::istringstream lines{std::string{built_in_theme()}};
  for (std::string line; std::getline(lines, line);) {
    std::string key, equals, value;
    std::istringstream{line} >> key >> equals >> value;
    if (equals != "=" || !std::isalpha(value[0])) continue;
    EXPECT_LT(std::ranges::find(THEME_KEYS, value), std::ranges::find(THEME_KEYS, key)) << line;
  }
}

TEST_F(built_in, theme_has_the_values_that_other_themes_rely_on) {
  const std::pair<theme_key, std::vector<int>> runs[] = {
      {THEME_CODE_top_left, {0, 1, 2, 3, 4, 6, 8, 9, 12}},
      {THEME_CODE_none, {0, 1, 2, 3, 12, 4, 8, 9, 6, 20, 24, 25, 22}},
      {FONT_SIZE, {10, 255, 0, 880, 675, 480, 275, 0xD0D0D0}},
      {POPUP_TRANSPARENCY, {255, 0, 7, 7, 300, 12, 0xFAFAFA, 0, 1}},
      {POPUP_HWID_COLOR, {0xFF9090, 0x00A000, 0x0000FF, 0x00C300, 0x0000FF, 0xC3C3C3}},
      {PANEL_OFSX, {10, 10, 135, 17, 0xC9B0B0}},
      {PANEL12_OFSX, {-250, 10, 200, 0}},
      {PNLITEM_OFSX, {4, 3, 17, 18}},
      {DRVLIST_OFSX, {155, 0, -1, -1}},
      {DRVITEM_WX, {-10, 32, 10, 15, 30, 0, 3, 37, 37}},
      {ITEM_CHECKBOX_OFS_X, {5, 6, 19, 31, -1, 28, 64, 3, 13}},
  };
  for (auto [key, values] : runs) {
    for (const int value : values) {
      EXPECT_EQ(theme_number(key), value) << THEME_KEYS[key];
      key = static_cast<theme_key>(key + 1);
    }
  }

  const int tops[PANEL_COUNT] = {10, 78, 146, 248, 333, 469, 554, -25, 78, 95, 112, 10, -80};
  for (int panel = 0; panel < PANEL_COUNT; ++panel) {
    EXPECT_EQ(theme_number(panel_key(panel, PANEL_OFSY)), tops[panel]) << panel;
  }

  std::vector<std::u16string> icons;
  for (const theme_key key : icon_themeindex) icons.push_back(theme_text(key));
  EXPECT_THAT(icons, testing::ElementsAre(u"RES_205", u"RES_207", u"RES_206", u"RES_208",
                                          u"metallic\\unchecked.webp", u"metallic\\unchecked.webp",
                                          u"metallic\\checked.webp", u"metallic\\checked.webp"));
}

TEST_F(built_in, text_is_readable_on_every_item) {
  constexpr double READABLE = 4.5;
  constexpr std::uint32_t BLACK = 0;
  for (int id = BOX_DRVITEM; id < BOX_COUNT; ++id) {
    const auto box = static_cast<box_id>(id);
    const std::string_view name = THEME_KEYS[box_themeindex[box]];
    if (!name.starts_with("DRVITEM") || name.ends_with("_H")) continue;

    const auto [text1, text2] = text_colors_of(box);
    for (const box_id ground : {box, hovered(box), BOX_PROGRESS}) {
      std::uint32_t color = style_of(ground).inside_color;
      if (color >= NO_FILL) color = style_of(BOX_MAINWND).inside_color;
      for (const std::uint32_t text : {text1, text2, BLACK}) {
        EXPECT_GE(contrast(text, color), READABLE) << name << " on box " << ground;
      }
    }
  }
}

}  // namespace
}  // namespace tarnel
