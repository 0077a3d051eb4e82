#include "platform/places.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>

#include "platform/codepage.h"
#include "platform/files_system.h"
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
    // Written with the row's own separator: Wine reads "/host/a\b" as a path of the current drive
    // where "a\b" is no file of the host's.
    const char16_t separator = row.text.starts_with(u'/') ? u'/' : u'\\';
    std::u16string below = row.text;
    if (!below.ends_with(separator)) below.push_back(separator);
    below.append(u"new").append(1, separator).append(u"Opts.txt");
    EXPECT_TRUE(same_place(below, made_later)) << to_utf8(row.text);
    // The mark of the index folder is read from these: a short name is given in its long spelling.
    const std::vector<std::u16string> names = given_names(row.text);
    ASSERT_GE(names.size(), 2U) << to_utf8(row.text);
    EXPECT_EQ(name_key(names.back()), u"_IDX") << to_utf8(row.text);
    EXPECT_THAT(name_key(names[names.size() - 2]), testing::AnyOf(u"DATA FILES", u"LINK"))
        << to_utf8(row.text);
  }
}

TEST_F(places, every_spelling_of_a_file_leads_to_it_whether_it_exists_or_not) {
  const std::vector<std::u16string> rows = spellings_of_file(stick_);
  for (const bool exists : {false, true}) {
    if (exists) stick_.write(FILE_PLACE, "");
    for (const std::u16string& row : rows) {
      EXPECT_TRUE(same_place(row, FILE_PLACE)) << to_utf8(row) << " " << exists;
      EXPECT_TRUE(lies_below(row, u"Data Files")) << to_utf8(row) << " " << exists;
    }
  }
  // A named stream is a file's own part, and another link another file.
  for (const char16_t* other : {u"Data Files\\opts.txt:s", u"Data Files\\opts.txt:s:$DATA",
                                u"Data Files\\opts.txt$DATA", u"Data Files\\link.txt2"}) {
    EXPECT_FALSE(same_place(other, FILE_PLACE)) << to_utf8(other);
  }
  EXPECT_TRUE(same_place(u"Data Files\\opts.txt:s:$DATA", u"Data Files\\opts.txt:s"));
}

TEST_F(places, a_path_lies_below_each_folder_above_it_and_no_other) {
  spellings_of_place(stick_);
  for (const char16_t* folder :
       {u"Data Files", u".", u"link", u"Data Files\\new\\..", u"DATA FILES/"}) {
    if (std::u16string_view{folder} == u"link" && !path_exists(u"link")) continue;
    EXPECT_TRUE(lies_below(u"Data Files\\_idx\\absent\\x", folder)) << to_utf8(folder);
    EXPECT_TRUE(lies_below(PLACE, folder)) << to_utf8(folder);
  }
  EXPECT_TRUE(lies_below(u"Data Files\\absent\\x", u"Data Files\\absent"));
  for (const char16_t* folder :
       {u"Data Files\\_idx", u"Data Files\\new", u"Data Files\\_id", u"absent"}) {
    EXPECT_FALSE(lies_below(PLACE, folder)) << to_utf8(folder);
  }
  EXPECT_FALSE(lies_below(u"Data Files\\absent", u"Data Files\\absent"));
}

// The root of the stick's drive: "C:\" on Windows, "\" on Linux.
std::u16string drive_root(const temp_folder& stick) {
  const std::u16string& path = stick.path();
  return path.substr(0, path.find(u'\\') + 1);
}

// A link of the stick's to the folder, where links can be made; nothing elsewhere.
std::optional<std::u16string> linked(const temp_folder& stick, std::u16string_view name,
                                     std::u16string_view folder) {
  std::error_code failure;
  std::filesystem::create_directory_symlink(host_form(std::u16string{folder}),
                                            host_form(stick.path(name)), failure);
  if (failure) return std::nullopt;
  return std::u16string{name};
}

TEST_F(places, a_root_is_what_the_system_opens_as_one) {
  spellings_of_place(stick_);
  const std::u16string root = drive_root(stick_);
  std::vector<std::u16string> roots = {root, join_path(stick_.path(), u"..\\..\\..\\.."),
                                       u"\\??\\unknown\\"};
  std::vector<std::u16string> others = {stick_.path(), u"Data Files", u"\\??\\unknown\\x"};
  if (const auto link = linked(stick_, u"rootlink", root)) roots.push_back(*link);
  if (path_exists(PLACE_LINK)) others.emplace_back(PLACE_LINK);
#ifdef _WIN32
  // Linux has no shares.
  for (const char16_t* share : {u"\\\\srv\\share", u"//srv/share/", u"\\\\?\\UNC\\srv\\share"}) {
    roots.emplace_back(share);
  }
  others.emplace_back(u"\\\\srv\\share\\x");
  // The host's root, in the system's space, and the stick there, which is no root of it.
  for (const std::u16string& name : host_names_in_system_space(root)) {
    roots.push_back(name.substr(0, name.find(u'\\', 4) + 1));
  }
  for (std::u16string& name : host_names_in_system_space(stick_.path())) {
    others.push_back(std::move(name));
  }
#endif
  for (const std::u16string& path : roots) EXPECT_TRUE(is_root(path)) << to_utf8(path);
  for (const std::u16string& path : others) EXPECT_FALSE(is_root(path)) << to_utf8(path);
}

TEST_F(places, a_path_lies_below_the_folders_that_hold_what_it_opens) {
  spellings_of_place(stick_);
  const std::u16string place = stick_.path(PLACE);
  const std::u16string folder = stick_.path(u"Data Files");
  // Each path with a folder that holds it, and with one that does not.
  struct row {
    std::u16string path;
    std::u16string holder;
    std::u16string other;
  };
  const std::u16string PLACE_TEXT{PLACE};
  std::vector<row> rows;
  if (const auto link = linked(stick_, u"idxlink", place)) {
    rows.push_back({*link, u"Data Files", u"Data Files\\new"});
    rows.push_back({*link + u"\\absent", PLACE_TEXT, u"Data Files\\new"});
    rows.push_back({PLACE_TEXT, u"link", u"idxlink"});
  }
#ifdef _WIN32
  for (const std::u16string& name : host_names_in_system_space(place)) {
    rows.push_back({name, u"Data Files", u"Data Files\\new"});
    rows.push_back({name + u"\\absent\\x", PLACE_TEXT, u"Data Files\\new"});
  }
  for (const std::u16string& name : host_names_in_system_space(folder)) {
    rows.push_back({PLACE_TEXT, name, join_path(name, u"new")});
    rows.push_back({u"Data Files\\absent\\x", name, join_path(name, u"absent\\x")});
  }
#endif
  if (rows.empty()) GTEST_SKIP() << "neither links nor the host's names here";
  for (const auto& [path, holder, other] : rows) {
    EXPECT_TRUE(lies_below(path, holder)) << to_utf8(path) << " " << to_utf8(holder);
    EXPECT_FALSE(lies_below(path, other)) << to_utf8(path) << " " << to_utf8(other);
    EXPECT_FALSE(lies_below(holder, path)) << to_utf8(path) << " " << to_utf8(holder);
  }
}

#ifndef _WIN32
// Each level of a path is asked about once: a long path costs as many look-ups as the levels of it
// that exist, and a long climb or a long tail of absent names costs none.
TEST_F(places, the_judgement_asks_about_each_level_once) {
  // Of two paths, whether each level is a link and what it is.
  constexpr std::size_t LOOKUPS_PER_LEVEL = 4;
  const std::u16string deep = stick_.path(u"d");
  std::u16string existing = deep;
  for (int level = 0; level < 100; ++level) existing += u"\\d";
  mkdir_r(existing);
  std::u16string climb;
  for (int level = 0; level < 7000; ++level) climb += u"x\\..\\";
  std::u16string absent = stick_.path(u"a");
  for (int level = 0; level < 16380; ++level) absent += u"\\a";
  const struct {
    std::u16string path;
    std::u16string short_form;
    std::size_t extra_levels;
  } rows[] = {
      {climb + u"Data Files", u"Data Files", 0},
      {absent, stick_.path(u"a\\a"), 0},
      {existing + u"\\absent", deep + u"\\absent", 100},
  };
  for (const auto& row : rows) {
    const std::size_t before = lookups_made();
    EXPECT_FALSE(same_place(row.short_form, u"elsewhere"));
    const std::size_t short_cost = lookups_made() - before;
    EXPECT_FALSE(same_place(row.path, u"elsewhere"));
    const std::size_t cost = lookups_made() - before - short_cost;
    EXPECT_LE(cost, short_cost + LOOKUPS_PER_LEVEL * row.extra_levels)
        << to_utf8(row.path.substr(0, 40));
  }
}
#endif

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
  // A root that the judgement does not know, and where nothing opens, is a place of its own: no
  // folder of the current drive's holds it.
  for (const std::u16string& unknown : spellings_in_unknown_spaces(stick_)) {
    EXPECT_TRUE(same_place(unknown, unknown)) << to_utf8(unknown);
    EXPECT_FALSE(same_place(unknown, PLACE)) << to_utf8(unknown);
    for (const std::u16string& folder :
         {drive_root(stick_), stick_.path(), std::u16string{PLACE}}) {
      EXPECT_FALSE(lies_below(unknown, folder)) << to_utf8(unknown) << " " << to_utf8(folder);
      EXPECT_FALSE(lies_below(folder, unknown)) << to_utf8(unknown) << " " << to_utf8(folder);
    }
  }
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
      {u"x\\..\\C:a", u".\\C:a"},
      {u"\\x\\..\\??\\C:\\a", u"\\.\\??\\C:\\a"},
      {u"\\\\?\\C:\\a\\b", u"C:\\a\\b"},
      {u"\\\\?\\UNC\\srv\\share\\a", u"\\\\srv\\share\\a"},
      {u"//?/UNC/srv/share/a", u"\\\\srv\\share\\a"},
      {u"//srv/share/..", u"\\\\srv\\share"},
      {u"//srv//", u"\\\\srv\\\\"},
      {u"\\\\?\\Volume{1}\\a", u"\\\\?\\Volume{1}\\a"},
      {u"\\\\?\\UNC\\?\\UNC\\.\\a/", u"\\\\?\\UNC\\?\\UNC\\.\\a\\"},
      {u"a.\\b..\\c...\\d. .", u"a\\b..\\c...\\d"},
      {u"\\a \\b. \\", u"\\a \\b. \\"},
      {u"a \\.", u"a \\"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(plain_spelling(row.given), row.plain) << to_utf8(row.given);
  EXPECT_THAT(given_names(u"..\\x\\..\\Data Files\\\\_idx\\"), ElementsAre(u"Data Files", u"_idx"));
}

}  // namespace
}  // namespace tarnel
