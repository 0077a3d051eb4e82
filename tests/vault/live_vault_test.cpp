// Listing and applying languages and themes.
#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "core/format.h"
#include "core/options.h"
#include "support/built_in_vaults.h"
#include "support/temp_folder.h"
#include "vault/boxes.h"
#include "vault/language.h"

namespace tarnel {
namespace {

using namespace std::literals;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::UnorderedElementsAre;

// The low ten bits of a Windows language identifier are the primary language. 0x0807 & 0x3FF is 7,
// the STR_LANG_CODE in GERMAN, so Swiss German matches that file; 0x040C gives 12 and matches none
// here.
constexpr std::uint32_t SWISS_GERMAN = 0x0807;
constexpr std::uint32_t FRENCH = 0x040C;
constexpr std::string_view GERMAN =
    "STR_LANG_NAME = \"Deutsch\"\nSTR_LANG_CODE = 7\nSTR_INSTALL = \"Installieren\"";

class live_vaults : public testing::Test {
 protected:
  void SetUp() override { use_built_in_vaults(); }
  // options outlives the test, so a flag left set by one test would carry over into the next.
  void TearDown() override { options.flags.clear(FLAG_NOGUI); }

  temp_folder folder;
};

TEST_F(live_vaults, file_lies_over_the_built_in_values_until_the_next_one) {
  // The key PANEL_WX fills the row PANEL1_WX. FONT_NAME is given a number, which empties its text
  // instead of leaving the built-in one.
  theme_set(folder.write(u"a.txt", "PANEL_WX = 200\nPANEL2_WX = 90\nFONT_NAME = 1"));
  EXPECT_EQ(theme_number(PANEL1_WX), 200);
  EXPECT_EQ(theme_number(PANEL2_WX), 90);
  EXPECT_EQ(theme_number(MAINWND_WX), 880);
  EXPECT_EQ(theme_text(FONT_NAME), u"");

  testing::internal::CaptureStdout();
  // A file that fails to load still drops the previous one: PANEL2_WX goes from 90 back to the
  // built-in 135.
  theme_set(folder.path(u"gone.txt"));
  EXPECT_THAT(testing::internal::GetCapturedStdout(),
              testing::HasSubstr("ERROR in vault_loadfromfile(): failed to load '"));
  EXPECT_EQ(theme_number(PANEL2_WX), 135);
  EXPECT_EQ(theme_text(FONT_NAME), u"tahoma");
}

TEST_F(live_vaults, only_the_file_filter_keeps_its_nuls_and_it_always_ends_with_two) {
  // The doubled backslash puts the two characters \0 into the file, and the vault turns them into
  // a nul.
  lang_set(folder.write(u"a.txt", "STR_OPENSNAPSHOT = \"All\\0*.*\"\nSTR_OF = \"a\\0b\""));
  // The sv suffix keeps the nuls in the expected text, nine characters in all. Two nuls at the end
  // close a Windows filter list; other texts stop at their first nul.
  EXPECT_EQ(lang_text(STR_OPENSNAPSHOT), u"All\0*.*\0\0"sv);
  EXPECT_EQ(lang_text(STR_OF), u"a");
}

TEST_F(live_vaults, language_list_ends_with_the_choice_for_the_locale) {
  EXPECT_THAT(lang_enum(folder.path(), FRENCH), ElementsAre(FieldsAre(u"English", u"")));

  const std::u16string german = folder.write(u"german.TXT", GERMAN);
  const std::u16string nameless = folder.write(u"nameless.txt", "STR_OF = \"/\"");
  // Neither of these may be listed: one only contains .txt in its name, the other lies in a
  // subfolder whose own name ends in .txt.
  folder.write(u"german.txt.bak", GERMAN);
  folder.write(u"folder.txt\\german.txt", GERMAN);

  std::vector<vault_choice> choices = lang_enum(folder.path(), SWISS_GERMAN);
  // The automatic choice carries the path of the matching file. It is taken off before the rest is
  // compared, as the order of the files is left open.
  EXPECT_THAT(choices.back(), FieldsAre(u"Auto (Deutsch)", german));
  choices.pop_back();
  EXPECT_THAT(choices,
              UnorderedElementsAre(FieldsAre(u"Deutsch", german), FieldsAre(u"", nameless)));
  EXPECT_THAT(lang_enum(folder.path(), FRENCH).back(), FieldsAre(u"Auto", u""));
  // Listing reads each file for its name but must leave the language in use alone.
  EXPECT_EQ(lang_text(STR_INSTALL), u"Install");
}

TEST_F(live_vaults, theme_list_has_the_files_or_the_default) {
  EXPECT_THAT(theme_enum(folder.path(u"missing")), ElementsAre(FieldsAre(u"(default)", u"")));

  const std::u16string dark = folder.write(u"dark.txt", "THEME_NAME = \"Dark\"");
  EXPECT_THAT(theme_enum(folder.path()), ElementsAre(FieldsAre(u"Dark", dark)));
  EXPECT_EQ(theme_text(THEME_NAME), u"Metallic");
}

TEST_F(live_vaults, lists_are_bounded) {
  // 70 files exceed the limit of 64. The automatic choice counts towards it, so at most 63 files
  // are listed beside it and it is not the entry that gets cut.
  for (int i = 0; i < 70; ++i) folder.write(format_text(u"%d.txt", i), GERMAN);
  EXPECT_EQ(theme_enum(folder.path()).size(), 64u);
  const std::vector<vault_choice> languages = lang_enum(folder.path(), FRENCH);
  EXPECT_EQ(languages.size(), 64u);
  EXPECT_EQ(languages.back().name, u"Auto");
}

TEST_F(live_vaults, without_gui_the_language_is_built_in_and_the_theme_unset) {
  options.flags.set(FLAG_NOGUI);
  // SetUp ran before the flag was set, so startup is repeated under it.
  vault_startup(built_in_language(), built_in_theme());
  lang_set(folder.write(u"german.txt", GERMAN));
  theme_set({});

  EXPECT_EQ(lang_text(STR_INSTALL), u"Install");
  EXPECT_EQ(theme_number(MAINWND_WX), 0);
  EXPECT_EQ(theme_text(THEME_NAME), u"");
  EXPECT_TRUE(lang_enum(folder.path(), SWISS_GERMAN).empty());
  EXPECT_TRUE(theme_enum(folder.path()).empty());
}

TEST_F(live_vaults, reader_never_sees_a_language_half_applied) {
  const std::u16string german = folder.write(u"german.txt", GERMAN);
  // German is in place before the thread starts, so English is never a valid answer in the loop
  // below.
  lang_set(german);

  std::atomic<bool> done = false;
  std::thread window{[&] {
    for (int i = 0; i < 100; ++i) lang_set(german);
    done = true;
  }};
  // Only this thread touches the counter. The same file is applied each time, so any other text
  // means that the reader caught a state between two loads.
  int wrong = 0;
  while (!done) wrong += lang_text(STR_INSTALL) != u"Installieren";
  window.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace tarnel
