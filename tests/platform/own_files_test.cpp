#include "platform/own_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/path.h"
#include "platform/files.h"
#include "support/place_spellings.h"
#include "support/temp_folder.h"

namespace tarnel {
namespace {

TEST(own_files, are_the_files_that_the_run_writes_and_their_exact_drafts) {
  const temp_folder folder;
  mkdir_r(folder.path(u"sub"));
  // As another spelling of the folder than the watch's.
  own_file_add(folder.path(u"sub\\..\\state.snp"), own_kind::replaced);
  own_file_add(folder.path(u"index.txt"), own_kind::written);
  // As the system reads the path, whatever the separators.
  own_file_add(folder.path(u"sub/ids.txt"), own_kind::written);

  struct row {
    std::u16string_view name;
    bool is_own;
  };
  for (const auto& [name, is_own] : {
           row{u"state.snp", true},
           {u"STATE.SNP", true},
           {u"state.snp.0.tmp", true},
           {u"State.Snp.999.tmp", true},
           {u"state.snp.3.TMP", false},
           {u"index.txt", true},
           {u"index.txt.0.tmp", false},
           {u"state.snp.00.tmp", false},
           {u"state.snp.1000.tmp", false},
           {u"state.snp..0.tmp", false},
           {u"state.snp .0.tmp", false},
           {u"state.snp.", false},
           {u"state.snp. ", false},
           {u"sub\\state.snp", false},
           {u"sub\\ids.txt", true},
           {u"sub/ids.txt", false},
           {u"state.snp.0.tmp\\x", false},
           {u"other.snp", false},
           {u"", false},
       }) {
    EXPECT_EQ(is_own_file(folder.path(), name), is_own) << host_form(std::u16string{name});
  }
  // The same files as a watch of the folder above, with its subfolders, reports them.
  const std::u16string_view below = name_part(folder.path());
  EXPECT_TRUE(is_own_file(folder_part(folder.path()), join_path(below, u"state.snp.7.tmp")));
  EXPECT_FALSE(is_own_file(folder_part(folder.path()), join_path(below, u"sub\\state.snp")));
}

TEST(own_files, a_folder_that_the_run_made_holds_its_own_even_once_it_is_gone) {
  const temp_folder folder;
  mkdir_r(folder.path(u"TRN\\net"));
  mkdir_r(folder.path(u"other"));
  own_file_add(folder.path(u"TRN"), own_kind::folder);

  EXPECT_TRUE(is_own_file(folder.path(), u"TRN"));
  EXPECT_TRUE(is_own_file(folder.path(), u"TRN\\net\\a.inf"));
  EXPECT_FALSE(is_own_file(folder.path(), u"other\\TRN\\a.inf"));
  EXPECT_FALSE(is_own_file(folder.path(), u"TRN.1\\a.inf"));
  remove_tree(folder.path(u"TRN"));
  EXPECT_TRUE(is_own_file(folder.path(), u"trn\\net\\a.inf"));
  EXPECT_FALSE(is_own_file(folder.path(), u"TRN.\\net\\a.inf"));
}

TEST(own_files, what_the_run_removed_is_anothers_once_it_is_there_again) {
  // Names that no other test enters: their folders, now gone, may have had this one's identity.
  const temp_folder folder;
  mkdir_r(folder.path(u"lan\\net"));
  own_file_add(folder.path(u"lan"), own_kind::folder);
  own_file_add(folder.path(u"lan\\net"), own_kind::folder);
  own_file_add(folder.path(u"setup.txt"), own_kind::written);
  remove_tree(folder.path(u"lan"));
  own_file_remove(folder.path(u"lan/"));
  own_file_remove(folder.path(u"setup.txt"));

  // The changes that removed them.
  EXPECT_TRUE(is_own_file(folder.path(), u"lan\\net\\a.inf"));
  EXPECT_TRUE(is_own_file(folder.path(), u"setup.txt"));
  // The user's, which may have been handed the identities of the removed folders.
  mkdir_r(folder.path(u"other\\net"));
  mkdir_r(folder.path(u"lan\\net"));
  ASSERT_TRUE(open_file(folder.path(u"setup.txt"), "wb"));
  EXPECT_FALSE(is_own_file(folder.path(), u"lan"));
  EXPECT_FALSE(is_own_file(folder.path(), u"lan\\net\\a.inf"));
  EXPECT_FALSE(is_own_file(folder.path(), u"other\\net\\a.inf"));
  EXPECT_FALSE(is_own_file(folder.path(), u"setup.txt"));
  // And so is their removal.
  remove_tree(folder.path(u"lan"));
  delete_file(folder.path(u"setup.txt"));
  EXPECT_FALSE(is_own_file(folder.path(), u"lan\\net\\a.inf"));
  EXPECT_FALSE(is_own_file(folder.path(), u"setup.txt"));
  // Until the run makes the folder again.
  own_file_add(folder.path(u"lan"), own_kind::folder);
  EXPECT_TRUE(is_own_file(folder.path(), u"lan\\net\\a.inf"));
}

TEST(own_files, a_file_kept_open_is_known_under_any_name_of_it) {
  const temp_folder folder;
  const std::u16string log = folder.path(u"log.txt");
  const unique_file stream = open_file(log, "wb");
  own_file_add(log, own_kind::kept_open);
  std::filesystem::create_hard_link(host_form(log), host_form(folder.path(u"LOG~1.TXT")));
  ASSERT_TRUE(open_file(folder.path(u"other.txt"), "wb"));

  EXPECT_TRUE(is_own_file(folder.path(), u"log.txt"));
  EXPECT_TRUE(is_own_file(folder.path(), u"LOG~1.TXT"));
  EXPECT_FALSE(is_own_file(folder.path(), u"other.txt"));
  EXPECT_FALSE(is_own_file(folder.path(), u"log.txt.0.tmp"));
}

}  // namespace
}  // namespace tarnel
