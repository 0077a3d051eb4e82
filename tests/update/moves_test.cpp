#include "update/moves.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <map>

#include "platform/codepage.h"
#include "support/place_spellings.h"
#include "support/temp_folder.h"
#include "update/sample_catalog.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;
using tree = std::map<std::string, std::string>;

// The current folder is a stick. What the torrent brings holds "new", what was there "old".
class moves : public testing::Test {
 protected:
  moves() {
    std::u16string path = stick_.path();
    std::ranges::replace(path, u'\\', u'/');
    fs::current_path(path);
  }
  ~moves() override { fs::current_path(outside_); }

  void have(std::initializer_list<std::u16string_view> paths) {
    for (const std::u16string_view path : paths) {
      stick_.write(path, "old");
      if (path.ends_with(u".7z")) local_.emplace_back(name_part(path));
    }
  }

  void download(std::initializer_list<std::u16string_view> inner_paths) {
    files_ = catalog_with(inner_paths, 3);
    state_ = {file_priorities(files_.size(), PRIORITY_PACK),
              std::vector<std::int64_t>(files_.size(), 3)};
    for (const update_file& file : files_) stick_.write(source_path(file), "new");
  }

  tree deliver() {
    upd_movefiles(files_, state_, local_,
                  {u"packs", u"my indexes", data_, program_, options_files_});
    std::vector<bool> asked_for(state_.priorities.begin(), state_.priorities.end());
    remove_leftovers(files_, asked_for);

    tree found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator{"."}) {
      if (entry.is_directory() || entry.is_symlink()) continue;
      found[entry.path().generic_string().substr(2)] = *read_file(entry.path().u16string(), 100);
    }
    return found;
  }

  const fs::path outside_ = fs::current_path();
  const temp_folder stick_;
  std::vector<std::u16string> local_;
  std::vector<std::u16string> options_files_;
  std::u16string data_ = u"data";
  std::u16string program_ = u"TRN_R156.exe";
  update_catalog files_;
  file_state state_;
};

TEST_F(moves, replace_only_what_the_new_files_supersede) {
  have({u"packs\\x_Audio_100.7z", u"packs\\x_Audio_110.7z", u"packs\\x_Audio_Extra_150.7z",
        u"packs\\Net_9.7z", u"packs\\Same_4.7z", u"my indexes\\_P_A_1.bin",
        u"my indexes\\_P_B_1.bin", u"my indexes\\Net_9.bin", u"my indexes\\_notes.txt"});
  download({u"drivers\\x_Audio_120.7z", u"drivers\\Net_8.7z", u"drivers\\Same_4.7z",
            u"indexes\\TRN\\DP_A_2.bin", u"indexes\\TRN\\DP_B_1.bin", u"tools\\TRN\\langs\\a.txt",
            u"TRN_R157.exe"});
  EXPECT_EQ(deliver(), (tree{{"packs/x_Audio_100.7z", "old"},
                             {"packs/x_Audio_120.7z", "new"},
                             {"packs/x_Audio_Extra_150.7z", "old"},
                             {"packs/Net_8.7z", "new"},
                             {"packs/Net_9.7z", "old"},
                             {"packs/Same_4.7z", "new"},
                             {"my indexes/_P_A_2.bin", "new"},
                             {"my indexes/_P_B_1.bin", "new"},
                             {"my indexes/Net_9.bin", "old"},
                             {"my indexes/_notes.txt", "old"},
                             {"data/langs/a.txt", "new"},
                             {"TRN_R157.exe", "new"}}));
  EXPECT_FALSE(path_exists(u"update"));
}

TEST_F(moves, cost_no_old_file_when_the_new_one_does_not_arrive) {
  have({u"packs\\Blocked_1.7z", u"packs\\Unchecked_1.7z", u"packs\\Long_1.7z",
        u"packs\\Blocked_2.7z\\in the way", u"my indexes\\_P_A_1.bin",
        u"my indexes\\_P_A_2.bin\\in the way"});
  download({u"drivers\\Blocked_2.7z", u"drivers\\Unchecked_2.7z", u"drivers\\Long_2.7z",
            u"indexes\\TRN\\DP_A_2.bin", u"indexes\\TRN\\DP_B_2.bin"});
  state_.downloaded[1] = 2;
  stick_.write(source_path(files_[2]), "new, with a tail");
  EXPECT_EQ(deliver(), (tree{{"packs/Blocked_1.7z", "old"},
                             {"packs/Unchecked_1.7z", "old"},
                             {"packs/Long_1.7z", "old"},
                             {"packs/Blocked_2.7z/in the way", "old"},
                             {"my indexes/_P_A_1.bin", "old"},
                             {"my indexes/_P_A_2.bin/in the way", "old"},
                             {"my indexes/_P_B_2.bin", "new"}}));
}

TEST_F(moves, take_nothing_that_would_run_unasked) {
  have({u"TRN_R156.exe", u"my\\options"});
  // Named by "-cfg:", one of them before it exists.
  options_files_ = {full_path(u"my\\options"), full_path(u"later\\options")};
  download({u"AUTORUN.INF", u"tools\\go.Bat", u"go.cmd", u"version.DLL", u"TRN_R156.exe",
            u"TRN_R156.exe.manifest", u"Settings.cfg", u"tools\\TRN\\settings.cfg",
            u"tools\\TRN\\langs\\any.CFG", u"drivers\\x.cfg", u"My\\Options", u"LATER\\options"});
  EXPECT_EQ(deliver(), (tree{{"TRN_R156.exe", "old"}, {"my/options", "old"}}));
}

TEST_F(moves, take_no_options_file_that_is_yet_to_be_made_in_any_spelling) {
  for (const spelling& row : spellings_of_place(stick_)) {
    options_files_ = {full_path(join_path(row.text, u"opts.txt"))};
    download({u"Data Files\\_idx\\OPTS.txt", u"Data Files\\_idx\\other.txt"});
    const tree found = deliver();
    EXPECT_FALSE(found.contains("Data Files/_idx/OPTS.txt")) << to_utf8(row.text);
    EXPECT_EQ(found.at("Data Files/_idx/other.txt"), "new") << to_utf8(row.text);
  }
}

TEST_F(moves, take_no_options_file_that_a_stream_or_a_link_names) {
  for (const std::u16string& row : spellings_of_file(stick_)) {
    for (const bool exists : {false, true}) {
      if (exists) stick_.write(FILE_PLACE, "old");
      options_files_ = {full_path(row)};
      data_ = u"Data Files";
      download({u"tools\\TRN\\OPTS.txt", u"tools\\TRN\\other.txt"});
      const tree found = deliver();
      EXPECT_EQ(found.contains("Data Files/OPTS.txt"), false) << to_utf8(row) << " " << exists;
      EXPECT_EQ(found.contains("Data Files/opts.txt"), exists) << to_utf8(row) << " " << exists;
      EXPECT_EQ(found.at("Data Files/other.txt"), "new") << to_utf8(row) << " " << exists;
      remove_tree(u"Data Files\\other.txt");
    }
    delete_file(FILE_PLACE);
  }
}

TEST_F(moves, take_no_options_file_nor_program_into_any_spelling_of_their_folder) {
  have({u"Data Files\\_idx\\TRN_R156.exe"});
  program_ = stick_.path(u"Data Files\\_idx\\TRN_R156.exe");
  for (const spelling& row : spellings_of_place(stick_)) {
    options_files_ = {full_path(u"Data Files\\_idx\\opts.txt")};
    data_ = row.text;
    download({u"tools\\TRN\\opts.txt", u"tools\\TRN\\TRN_R156.exe", u"tools\\TRN\\other.txt"});
    const tree found = deliver();
    EXPECT_FALSE(found.contains("Data Files/_idx/opts.txt")) << to_utf8(row.text);
    EXPECT_EQ(found.at("Data Files/_idx/TRN_R156.exe"), "old") << to_utf8(row.text);
    EXPECT_EQ(found.at("Data Files/_idx/other.txt"), "new") << to_utf8(row.text);
  }
}

TEST_F(moves, leave_the_rest_of_the_update_folder_and_the_indexes_alone) {
  have({u"update\\letter.doc", u"update\\my_9_drivers\\drivers\\mine", u"my indexes\\_P_A_1.bin"});
  download({u"drivers\\A_2.7z", u"drivers\\Earlier_2.7z"});
  state_.priorities[1] = PRIORITY_NONE;
  EXPECT_EQ(deliver(), (tree{{"packs/A_2.7z", "new"},
                             {"my indexes/_P_A_1.bin", "old"},
                             {"update/letter.doc", "old"},
                             {"update/my_9_drivers/drivers/mine", "old"},
                             {"update/my_9_drivers/drivers/Earlier_2.7z", "new"}}));
}

}  // namespace
}  // namespace tarnel
