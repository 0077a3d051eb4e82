// What a pass does to the disk, and above all what it leaves alone.

#include <filesystem>

#include "installer/fake_machine.h"
#include "support/place_spellings.h"

namespace tarnel {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class files : public fake_machine {
 protected:
  // Makes name a link to the folder target, both relative to the disk. The library call takes them
  // the other way round and does not make the parent folder, hence mkdir_r().
  void link(std::u16string_view name, std::u16string_view target) {
    const auto native = [&](std::u16string_view path) {
      std::string bytes = to_utf8(disk.path(path));
      std::ranges::replace(bytes, '\\', '/');
      return bytes;
    };
    mkdir_r(folder_part(disk.path(name)));
    std::filesystem::create_directory_symlink(native(target), native(name));
  }
};

// A finds its folder occupied, B finds a link in its place, C comes from another pack but uses A's
// folder name, and E lies at the root of its pack. The notes in installed show that each still got
// the .inf from its own pack.
TEST_F(files, what_lies_in_the_extraction_folder_is_neither_trusted_nor_touched) {
  disk.write(u"temp\\A\\driver.inf", "planted");
  disk.write(u"temp\\A\\other.inf", "the user's");
  disk.write(u"elsewhere\\driver.inf", "planted");
  link(u"temp\\B", u"elsewhere");
  link(u"temp\\TRN", u"elsewhere");
  const names before = tree(u"temp");
  options.flags.set(FLAG_DELEXTRAINFS);
  offer_ticked({{"A"}, {"B", u"b.7z"}, {"C", u"c.7z", "A\\"}, {"D", u"d.7z"}, {"E", u"e.7z", ""}});
  install();

  EXPECT_THAT(installed, ElementsAre("A: inf from a.7z", "B: inf from b.7z", "C: inf from c.7z",
                                     "D: inf from d.7z", "E: inf from e.7z"));
  EXPECT_EQ(tree(u"temp"), before);
  EXPECT_EQ(read(u"temp\\A\\driver.inf"), "planted");
}

// Each row spells the same place differently, so the tree is always read through PLACE while the
// option gets the row's text.
TEST_F(files, the_extraction_folder_holds_afterwards_what_it_held_before_in_any_spelling) {
  const std::filesystem::path outside = std::filesystem::current_path();
  // Relative spellings start from here. The setting holds for the whole process and is therefore
  // put back at the end.
  std::filesystem::current_path(host_form(disk.path()));
  int number = 0;
  for (const spelling& row : spellings_of_place(disk)) {
    // A driver's folder that the user has too, and two that are one folder to Windows.
    const std::string name = std::to_string(++number);
    disk.write(join_path(PLACE, from_ansi("A" + name + "\\mine.txt")), "the user's");
    const names before = tree(std::u16string{PLACE});
    options.extractdir = row.text;
    installstate = INSTALL_IDLE;  // as the rescan after a pass leaves it
    installed.clear();
    offer_ticked({{"A" + name}, {"B" + name, u"b.7z"}, {"b" + name, u"b.7z"}});
    install();
    EXPECT_EQ(tree(std::u16string{PLACE}), before) << to_utf8(row.text);
    EXPECT_THAT(installed, SizeIs(3)) << to_utf8(row.text);
  }
  std::filesystem::current_path(outside);
}

// Neither temp nor deep exists beforehand, so removing only the innermost folder would not be
// enough.
TEST_F(files, folders_made_on_the_way_are_removed_too) {
  options.extractdir = disk.path(u"temp\\deep\\");
  offer_ticked({{"A"}});
  install();
  EXPECT_THAT(installed, SizeIs(1));
  EXPECT_FALSE(path_exists(disk.path(u"temp")));
}

// The run for A fails after its files have been written, so they have to go despite the flag. B is
// kept, without the a.inf that no ticked driver uses.
TEST_F(files, keeptempfiles_keeps_whole_extractions_only) {
  options.flags.set(FLAG_KEEPTEMPFILES | FLAG_DELEXTRAINFS);
  offer_ticked({{"A"}, {"B", u"b.7z", "B\\", "data.inf"}});
  pack_contents["b.7z"]["B\\a.inf"] = "unused";
  extractor_failures = {SEVENZIP_FATAL};
  install();
  // The files are looked at after the installer's end, which must not remove the kept ones either.
  subject.reset();
  EXPECT_THAT(tree(u"temp"), ElementsAre("B\\data.inf", "B\\driver.sys"));
}

// Each of the eleven bad names fails as an item of its own, while the three good drivers still go
// through in one run.
TEST_F(files, names_that_could_leave_a_folder_or_change_the_command_fail_their_item) {
  // Among them are a way upwards, absolute paths, a quote that would end an argument, wildcards, a
  // forward slash, a folder without its closing backslash and an empty .inf name. The last one
  // needs no extraction and is checked all the same.
  const std::vector<offer> hostile = {
      {"0", u"a.7z", "..\\x\\"},
      {"1", u"a.7z", "C:\\x\\"},
      {"2", u"a.7z", "\\x\\"},
      {"3", u"a.7z", "x\" -oC:\\"},
      {"4", u"a.7z", "*\\"},
      {"5", u"a.7z", "x/y\\"},
      {"6", u"a.7z", "x"},
      {"7", u"a.7z", "x\\", "..\\a.inf"},
      {"8", u"a.7z", "x\\", ""},
      {"9", u"a*.7z"},
      {"10", u"unpacked.7z", "..\\"},
  };
  // To 7-Zip a leading - means a switch and a leading @ a list file, yet both are proper folder
  // names and have to work.
  std::vector<offer> offers = {{"good"}, {"dash", u"a.7z", "-x\\"}, {"at", u"a.7z", "@x\\"}};
  // Only the good offers are put on the disk, as names like a*.7z cannot be files. The others join
  // through rescan(), and the new rows then need ticking too.
  offer_ticked(offers);
  offers.insert(offers.end(), hostile.begin(), hostile.end());
  rescan(offers);
  manager_selectall(*live.lock());
  install();

  ASSERT_THAT(extractions, SizeIs(1));
  // The order of the folders within the run is left open.
  EXPECT_THAT(extractions[0], testing::MatchesRegex(R"(a\.7z (good|-x|@x)\\( (good|-x|@x)\\){2})"));
  EXPECT_EQ(outcome.exit_code(), hostile.size() * EXIT_PER_FAILURE + 3);
  EXPECT_THAT(log.text(), HasSubstr("unsafe name"));
}

// The name unpacked.7z stands for drivers that lie loose in the packs folder, so they are not
// extracted. z_unpacked.7z only ends alike and is a pack like others. Thinning out must not reach
// the loose other.inf, which is the user's own.
TEST_F(files, loose_drivers_are_installed_in_place_and_never_thinned_out) {
  options.flags.set(FLAG_DELEXTRAINFS);
  offer_ticked({{"A", u"unpacked.7z", ""}, {"B", u"z_unpacked.7z"}});
  disk.write(u"packs\\driver.inf", "loose");
  disk.write(u"packs\\other.inf", "loose");
  install();
  EXPECT_THAT(installed, ElementsAre("A: loose", "B: inf from z_unpacked.7z"));
  EXPECT_THAT(tree(u"packs"), Contains("other.inf"));
}

// A and B share the folder S, so both their .inf files have to stay while unused.inf goes. What is
// there already, C's driver.inf and the user's mine.inf, is kept as it is. From the loose folder L
// the driver is copied, but not the pack beside it.
TEST_F(files, extract_to_delivers_every_ticked_driver_and_nothing_else) {
  options.flags.set(FLAG_DELEXTRAINFS);
  disk.write(u"out\\drivers\\C\\driver.inf", "there already");
  disk.write(u"out\\drivers\\S\\mine.inf", "the user's");
  disk.write(u"packs\\L\\driver.inf", "loose");
  disk.write(u"packs\\L\\pack.7z", "");
  offer_ticked({{"A", u"a.7z", "S\\", "a.inf"},
                {"B", u"a.7z", "S\\", "b.inf"},
                {"C", u"c.7z"},
                {"L", u"unpacked.7z"}});
  pack_contents["a.7z"]["S\\unused.inf"] = "unused";
  extract_to(u"out\\drivers");

  EXPECT_THAT(tree(u"out\\drivers"), ElementsAre("C\\driver.inf", "L\\driver.inf", "S\\a.inf",
                                                 "S\\b.inf", "S\\driver.sys", "S\\mine.inf"));
  EXPECT_EQ(read(u"out\\drivers\\C\\driver.inf"), "there already");
  EXPECT_THAT(installed, IsEmpty());
  // The folder opened at the end is the one above the target.
  EXPECT_THAT(steps, ElementsAre("open \\out\\"));
  EXPECT_FALSE(item(SLOT_EXTRACTING).visible);
  EXPECT_FALSE(path_exists(disk.path(u"temp")));
}

// Three ways to fail: the extractor gives up on A, a file of the user's is in the way of B, and
// C's folder is a link to somewhere else. Nothing new may remain in any of these cases, not even
// B's driver.inf, whose place was free.
TEST_F(files, extract_to_leaves_no_part_of_a_driver_that_fails) {
  disk.write(u"out\\B\\driver.sys", "the user's");
  disk.write(u"elsewhere\\file", "");
  link(u"out\\C", u"elsewhere");
  const names before = tree(u"out");
  offer_ticked({{"A"}, {"B", u"b.7z"}, {"C", u"c.7z"}});
  extractor_failures = {SEVENZIP_FATAL};
  extract_to(u"out");

  EXPECT_EQ(tree(u"out"), before);
  EXPECT_EQ(read(u"out\\B\\driver.sys"), "the user's");
  for (const char* hwid : {"A", "B", "C"}) EXPECT_EQ(item(hwid).textid, STR_EXTR_FAILED) << hwid;
  EXPECT_EQ(outcome.exit_code(), 3 * EXIT_PER_FAILURE);
}

}  // namespace
}  // namespace tarnel
