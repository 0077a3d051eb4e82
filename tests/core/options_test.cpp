#include <gmock/gmock.h>

#include <filesystem>

#include "core/settings.h"
#include "support/captured_log.h"
#include "support/fresh_options.h"

namespace tarnel {
namespace {

using testing::HasSubstr;

// Runs in an empty current folder.
class settings : public with_fresh_options {
 protected:
  settings() {
    std::u16string path = folder.path();
    std::ranges::replace(path, u'\\', u'/');
    std::filesystem::current_path(path);
  }
  ~settings() override { std::filesystem::current_path(previous_); }

  static cmdline_actions start(std::u16string_view arguments) {
    reset_options();
    cmdline_actions actions;
    options_read(u"\"C:\\-7z tools\\app.exe\" " + std::u16string(arguments), actions);
    return actions;
  }

  temp_folder folder;

 private:
  std::filesystem::path previous_ = std::filesystem::current_path();
};

TEST_F(settings, options_match_by_their_own_rules_and_later_ones_win) {
  const captured_log log;
  start(
      u"/nogui -NOGUI -drp_dir:a -drp_dir:\"D:\\my packs\" x-lang:de -port:x -verbose:-1 "
      u"/CFG:absent -PATH -autoupdate -a:64 -install one");

  EXPECT_EQ(options.drp_dir, u"D:\\my packs");
  EXPECT_EQ(options.lang.load(), u"");
  EXPECT_EQ(options.port, 0);
  EXPECT_EQ(options.log_verbose.load(), ~0U);
  EXPECT_EQ(options.drpext_dir.load(), u"-autoupdate");
  EXPECT_EQ(options.flags.load(), FLAG_PACKINDEXES | FLAG_NOGUI | 0x108680);
  EXPECT_EQ(options.virtual_arch, 64);
  EXPECT_THAT(log.text(), HasSubstr("Failed to open 'absent'\n"));
  EXPECT_THAT(log.text(), HasSubstr("Unknown argument '-NOGUI'\nUnknown argument 'x-lang:de'\n"
                                    "Unknown argument '-install'\nUnknown argument 'one'\n"));
}

TEST_F(settings, one_shot_commands_end_the_parsing) {
  EXPECT_EQ(start(u"/7z x \"a b.7z\" -nogui").archiver, u"x \"a b.7z\" -nogui");
  EXPECT_EQ(options.statemode, STATEMODE_EXIT);
  EXPECT_FALSE(options.flags.has(FLAG_NOGUI));

  EXPECT_EQ(start(u"-install ID \"a b.inf\"").install->inf, u"a b.inf");

  start(u"-hwidinstalled:VID_1234&PID_123 -nogui");
  EXPECT_EQ(options.exitcode, 24U);
  EXPECT_FALSE(options.flags.has(FLAG_NOGUI));
}

TEST_F(settings, the_installed_id_options_name_their_file) {
  const cmdline_actions check = start(u"-HWIDInstalled:VID_1234&PID=1234=ids.txt");
  EXPECT_EQ(check.pattern, u"VID_1234&PID=1234");
  EXPECT_EQ(check.file, u"ids.txt");

  EXPECT_FALSE(start(u"-save-installed-idx").save);
  // Saving deletes its file first, so it must never be given the one named for searching.
  EXPECT_EQ(start(u"-Save-Installed-Id -HWIDInstalled:VID_1234&PID_1234=precious.txt").file,
            u"%temp%\\TRN2\\InstalledID.txt");
}

TEST_F(settings, the_file_is_chosen_in_order_and_yields_to_the_command_line) {
  folder.write(u"tools\\TRN\\settings.cfg", "-port:1 -uplimit:1");
  start(u"-uplimit:9");
  EXPECT_EQ(options.port, 1);
  EXPECT_EQ(options.uplimit, 9);

  folder.write(u"settings.cfg",
               "\"-drp_dir:a\\\\\" -port:2\r\n \t/expertmode\r\n#-port:3\n;-port:4\n"
               "-port:5 -?\n" +
                   std::string(9000, ' ') + "-license");
  EXPECT_FALSE(start(u"").help);
  EXPECT_EQ(options.drp_dir, u"a\\");
  EXPECT_EQ(options.port, 2);
  EXPECT_TRUE(options.expertmode && options.license);

  start(u"-cfg:absent.cfg");
  EXPECT_EQ(options.port, 50171);
}

TEST_F(settings, every_saved_value_comes_back_the_same) {
  for (const std::u16string value :
       {u"D:\\", u"echo \"a\\\" b\"", u"Größe", u"Драйверы 驱动", u"tool -? -\"?", u"x-?", u""}) {
    start(u"-license -showdrpnames2 -onlyupdates -filters:6");
    options.drp_dir = options.finish_cmd = options.update_url = value;
    settings_save();

    start(u"");
    EXPECT_EQ(options.drp_dir, value);
    EXPECT_EQ(options.finish_cmd, value);
    EXPECT_EQ(options.update_url, value);
    EXPECT_EQ(options.index_dir, u"indexes\\TRN");
    EXPECT_EQ(options.filters.load(), 6U);
    EXPECT_EQ(options.flags.load(), FLAG_PACKINDEXES | FLAG_SHOWDRPNAMES2 | FLAG_ONLYUPDATES);
    EXPECT_TRUE(options.license);
  }
}

TEST_F(settings, preservecfg_leaves_the_file_alone) {
  folder.write(u"settings.cfg", "-port:1");
  start(u"-preservecfg -port:2");
  settings_save();
  EXPECT_EQ(read_file(u"settings.cfg", 1000), "-port:1");
}

}  // namespace
}  // namespace tarnel
