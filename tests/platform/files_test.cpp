#include "platform/files.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <csignal>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include "platform/places.h"
#include "support/temp_folder.h"

namespace tarnel {
namespace {

using testing::UnorderedElementsAre;

std::vector<std::u16string> names_in(const temp_folder& folder) {
  std::vector<std::u16string> names;
  for (const folder_entry& entry : list_folder(folder.path())) names.push_back(entry.name);
  return names;
}

TEST(files, replacing_touches_no_neighbour_and_leaves_no_draft) {
  const temp_folder folder;
  const std::u16string target = folder.write(u"файл.cfg", "old");
  const std::u16string neighbour = folder.write(u"файл.cfg.0.tmp", "the user's");

  ASSERT_TRUE(replace_file(target, "new"));

  EXPECT_EQ(read_file(target, 100), "new");
  EXPECT_EQ(read_file(neighbour, 100), "the user's");
  EXPECT_THAT(names_in(folder), UnorderedElementsAre(u"файл.cfg", u"файл.cfg.0.tmp"));
}

TEST(files, removing_drafts_takes_only_those_of_the_target) {
  const temp_folder folder;
  const std::u16string target = folder.write(u"state.snp", "whole");
  for (const char16_t* draft : {u"state.snp.0.tmp", u"state.snp.12.tmp", u"STATE.SNP.3.tmp"}) {
    folder.write(draft, "");
  }
  std::vector<std::u16string> others = {
      u"state.snp.012.tmp",           u"state.snp..tmp",  u"state.snp.tmp",
      u"state.snp.0.tmp.txt",         u"other.snp.0.tmp", u"state.sn.0.tmp",
      u"state.snp.1.tmp\\in a folder"};
  // Windows drops the dots and blanks that close a name, not those inside it: these are no drafts.
  others.insert(others.end(), {u"state.snp..0.tmp", u"state.snp .0.tmp", u"state.snp. .7.tmp",
                               u"state.snp...12.tmp"});
  for (const std::u16string& other : others) folder.write(other, "the user's");

  remove_drafts(target);

  EXPECT_EQ(read_file(target, 100), "whole");
  std::vector<std::u16string> kept = {u"state.snp"};
  for (const std::u16string& other : others) kept.push_back(other.substr(0, other.find(u'\\')));
  EXPECT_THAT(names_in(folder), testing::UnorderedElementsAreArray(kept));
}

TEST(files, failures_keep_the_target_and_leave_no_draft) {
  const temp_folder folder;
  const std::u16string kept = folder.write(u"taken\\kept", "kept");

  EXPECT_FALSE(replace_file(folder.path(u"taken"), "a file over a folder"));
  EXPECT_FALSE(replace_file(folder.path(u"absent\\file"), "no such folder"));
  EXPECT_NE(copy_file(folder.path(u"absent"), kept), 0U);
  EXPECT_NE(move_file(folder.path(u"absent"), kept), 0U);

  EXPECT_EQ(read_file(kept, 100), "kept");
  EXPECT_THAT(names_in(folder), UnorderedElementsAre(u"taken"));
  EXPECT_EQ(list_folder(folder.path(u"taken")).size(), 1U);
}

#ifndef _WIN32
// A limit on the size of files stands in for the end of the disk.
TEST(files, a_full_disk_keeps_the_target_and_leaves_no_draft) {
  const temp_folder folder;
  const std::u16string target = folder.write(u"target", "old");
  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  const rlimit tight{.rlim_cur = 10, .rlim_max = usual.rlim_max};
  std::signal(SIGXFSZ, SIG_IGN);

  for (const std::size_t size : {100, 100'000}) {  // The stream's buffer holds the first.
    setrlimit(RLIMIT_FSIZE, &tight);
    const bool replaced = replace_file(target, std::string(size, 'x'));
    setrlimit(RLIMIT_FSIZE, &usual);
    EXPECT_FALSE(replaced) << size;
  }
  EXPECT_EQ(read_file(target, 100), "old");
  EXPECT_THAT(names_in(folder), UnorderedElementsAre(u"target"));
}
#endif

TEST(files, reading_names_the_cause_of_a_failure) {
  const temp_folder folder;
  const std::u16string file = folder.write(u"file", "12345");

  EXPECT_EQ(read_file(file, 4), std::nullopt);
  EXPECT_EQ(errno, EFBIG);
  EXPECT_EQ(read_file(folder.path(u"absent"), 4), std::nullopt);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(read_file(folder.path(), 1 << 20), std::nullopt);
  EXPECT_EQ(read_file_start(file, 3), "123");
}

TEST(files, same_place_sees_through_spelling) {
  const temp_folder folder;
  folder.write(u"a\\file", "");
  folder.write(u"b\\file", "");

  EXPECT_TRUE(same_place(folder.path(u"a"), folder.path(u"b\\..\\a\\")));
  EXPECT_FALSE(same_place(folder.path(u"a"), folder.path(u"b")));
  EXPECT_TRUE(same_place(folder.path(u"absent"), folder.path(u"absent")));
  EXPECT_FALSE(same_place(folder.path(u"a\\absent"), folder.path(u"b\\absent")));
}

}  // namespace
}  // namespace tarnel
