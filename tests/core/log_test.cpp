#include "core/log.h"

#include <gmock/gmock.h>

#include <filesystem>
#include "core/log_lines.h"

#include "platform/files_system.h"
#include "support/captured_log.h"
#include "support/fresh_options.h"
#include "support/place_spellings.h"

#ifdef _WIN32
#include "core/system.h"
#include "platform/win32.h"
#endif

namespace tarnel {
namespace {

using testing::HasSubstr;
using logging = with_fresh_options;

TEST_F(logging, verbose_bits_choose_the_channels) {
  const captured_log log;
  options.log_verbose.store(LOG_VERBOSE_LOG_ERR);
  log_file("##file\n");
  log_err("error\n");
  log_con("console\n");
  EXPECT_EQ(log.text(), "  file\nerror\n");
}

// As a crash on a thread that reads a pack, which keeps its lines for later, ends the log.
TEST_F(logging, the_last_line_reaches_the_log_from_any_thread_and_ends_it) {
  const captured_log log;
  deferred_log kept;
  const log_redirect redirect{kept};
  log_file("kept\n");
  log_last(log_channel::file, "last\n");
  log_file("after\n");
  EXPECT_EQ(log.text(), "last\n" + std::string(LOG_FOOTER));
}

TEST_F(logging, mkdir_r_reports_only_what_it_cannot_make) {
  const temp_folder folder;
  const captured_log log;
  mkdir_r(folder.path(u"a\\b\\c\\"));
  mkdir_r(folder.path(u"a\\b\\c"));
  EXPECT_TRUE(is_folder(folder.path(u"a\\b\\c")));
  EXPECT_EQ(log.text(), "");

  mkdir_r(folder.write(u"file", "") + u"\\below");
  EXPECT_THAT(log.text(), HasSubstr("ERROR in mkdir_r(): failed _wmkdir("));
}

// A climb is read as the system reads it: "x\.." is no folder to make, nor a level to ask about.
TEST_F(logging, mkdir_r_makes_only_the_levels_that_the_system_reads) {
  const temp_folder folder;
  const std::filesystem::path outside = std::filesystem::current_path();
  std::filesystem::current_path(host_form(folder.path()));
  std::u16string climb;
  for (int level = 0; level < 7000; ++level) climb += u"x\\..\\";
#ifndef _WIN32
  const std::size_t before = lookups_made();
#endif
  mkdir_r(climb + u"made\\below");
#ifndef _WIN32
  EXPECT_LE(lookups_made() - before, 4U);
#endif
  EXPECT_TRUE(is_folder(u"made\\below"));
  EXPECT_FALSE(path_exists(u"x"));
#ifdef _WIN32
  // Relative to the current folder of the drive, with a first name of one letter.
  mkdir_r(folder.path().substr(0, 2) + u"a\\b");
  EXPECT_TRUE(is_folder(u"a\\b"));
#endif
  std::filesystem::current_path(outside);
}

// A folder that cannot be made is logged once, and a long path costs in proportion to its levels:
// a device's path is read from its prefix ("\\.\C:\..\C:\" is "\\.\C:\"), and a host's path, whose
// "x/.." needs x, is left to the system until it is too long for it.
TEST_F(logging, mkdir_r_costs_what_the_levels_of_the_path_cost) {
  const temp_folder folder;
  const captured_log log;
  const auto failures = [&log] {
    const std::string text = log.text();
    std::size_t count = 0;
    for (std::size_t at = text.find("ERROR in mkdir_r()"); at != text.npos;
         at = text.find("ERROR in mkdir_r()", at + 1)) {
      ++count;
    }
    return count;
  };
  mkdir_r(folder.write(u"file", "") + u"\\a\\b\\c\\d");
  EXPECT_EQ(failures(), 1U) << log.text();

#ifdef _WIN32
  const std::u16string made = folder.path(u"made");
  const std::u16string drive = made.substr(0, 2);
  std::u16string device = u"\\\\.\\" + drive + u"\\";
  for (int level = 0; level < 200; ++level) device += u"..\\" + drive + u"\\";
  mkdir_r(device + made.substr(3));
  EXPECT_TRUE(is_folder(made));
  EXPECT_EQ(failures(), 1U) << log.text().substr(0, 1000);
#else
  constexpr int CLIMBS = 2000;
  constexpr std::size_t LOOKUPS_PER_LEVEL = 3;
  std::u16string climb = folder.path();
  for (int level = 0; level < CLIMBS; ++level) climb += u"\\x\\..";
  const std::size_t before = lookups_made();
  mkdir_r(climb + u"\\made");
  EXPECT_LE(lookups_made() - before, LOOKUPS_PER_LEVEL * 2 * (CLIMBS + 8));
  EXPECT_EQ(failures(), 2U) << log.text().substr(0, 1000);
#endif
}

#ifdef _WIN32
TEST_F(logging, run_command_tells_an_exit_code_from_a_program_that_did_not_start) {
  const captured_log log;
  EXPECT_EQ(run_command(u"cmd", u" /c exit 42", SW_HIDE, wait_mode::wait), 42U);
  EXPECT_GT(run_command(u"absent.exe", u"", SW_HIDE, wait_mode::wait), 1U);
  EXPECT_THAT(log.text(), HasSubstr("\\system32\\absent.exe:["));
}
#endif

}  // namespace
}  // namespace tarnel
