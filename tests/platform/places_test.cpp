#include "platform/places.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "platform/codepage.h"
#include "support/place_spellings.h"

namespace tarnel {
namespace {

using testing::ElementsAre;

// A stick that is the current folder.
class places : public testing::Test {
 protected:
  places() { std::filesystem::current_path(host_form(stick_.path())); }
  ~places() override { std::filesystem::current_path(outside_); }

  const std::filesystem::path outside_ = std::filesystem::current_path();
  const temp_folder stick_;
};

TEST_F(places, every_spelling_leads_to_the_place_and_to_what_is_yet_to_be_made_in_it) {
  for (const spelling& row : spellings_of_place(stick_)) {
    EXPECT_TRUE(same_place(row.text, PLACE)) << to_utf8(row.text);
    const std::u16string made_later = stick_.path(u"Data Files\\_idx\\NEW\\opts.txt");
    EXPECT_TRUE(same_place(join_path(row.text, u"new\\Opts.txt"), made_later)) << to_utf8(row.text);
    // The mark of the index folder is read from these: a short name is given in its long spelling.
    const std::vector<std::u16string> names = given_names(row.text);
    ASSERT_GE(names.size(), 2U) << to_utf8(row.text);
    EXPECT_EQ(name_key(names.back()), u"_IDX") << to_utf8(row.text);
    EXPECT_THAT(name_key(names[names.size() - 2]), testing::AnyOf(u"DATA FILES", u"LINK"))
        << to_utf8(row.text);
  }
}

TEST_F(places, other_places_stay_apart) {
  stick_.write(u"Data Files\\_idx\\file", "");
  stick_.write(u"Data Files\\idx\\file", "");
  for (const char16_t* other : {u"Data Files\\idx", u"Data Files\\_idx\\file", u"Data Files",
                                u"Data Files\\_idx2", u"Data\\_idx", u"_idx", u"..\\_idx"}) {
    EXPECT_FALSE(same_place(other, PLACE)) << to_utf8(other);
  }
  EXPECT_FALSE(same_place(u"Data Files\\_idx\\new", u"Data Files\\idx\\new"));
  EXPECT_FALSE(same_place(u"Data Files\\_idx\\new", u"Data Files\\_idx\\new2"));
  EXPECT_TRUE(same_place(u"absent\\x", u"ABSENT/X/"));
}

TEST_F(places, windows_reads_the_text_first) {
  const struct {
    std::u16string_view given;
    std::u16string_view plain;
  } rows[] = {
      {u"a/b\\\\c\\", u"a\\b\\c"},
      {u".\\a\\.\\b\\..", u"a"},
      {u"..\\..\\a\\..", u"..\\.."},
      {u"", u"."},
      {u"C:\\..\\a", u"C:\\a"},
      {u"C:/", u"C:\\"},
      {u"C:a\\..\\..\\b", u"C:..\\b"},
      {u"\\\\?\\C:\\a\\b", u"C:\\a\\b"},
      {u"\\\\?\\UNC\\srv\\share\\a", u"\\\\srv\\share\\a"},
      {u"//srv/share/..", u"\\\\srv\\share"},
      {u"\\\\?\\Volume{1}\\a", u"\\\\?\\Volume{1}\\a"},
      {u"a.\\b..\\c...\\d. .", u"a\\b..\\c...\\d"},
      {u"\\a \\b. \\", u"\\a \\b. "},
  };
  for (const auto& row : rows)
    EXPECT_EQ(plain_spelling(row.given), row.plain) << to_utf8(row.given);
  EXPECT_THAT(given_names(u"..\\x\\..\\Data Files\\\\_idx\\"), ElementsAre(u"Data Files", u"_idx"));
}

}  // namespace
}  // namespace tarnel
