#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/arguments.h"
#include "core/option_table.h"
#include "core/option_texts.h"
#include "core/settings.h"
#include "platform/codepage.h"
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
  const cmdline_actions archiver = start(u"/7z x \"a b.7z\" -nogui");
  EXPECT_EQ(archiver.archiver, u"x \"a b.7z\" -nogui");
  EXPECT_TRUE(archiver.ends_parsing());
  EXPECT_FALSE(options.flags.has(FLAG_NOGUI));

  EXPECT_EQ(start(u"-install ID \"a b.inf\"").install->inf, u"a b.inf");

  EXPECT_TRUE(start(u"-hwidinstalled:VID_1234&PID_123 -nogui").is_check_too_short);
  EXPECT_FALSE(options.flags.has(FLAG_NOGUI));
  EXPECT_FALSE(start(u"-hwidinstalled:VID_1234&PID_1234 -nogui").ends_parsing());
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

// Each saved option set apart from its default, with texts in `text`.
std::u16string saved_options(std::u16string_view text) {
  std::u16string arguments;
  int number = 100;
  for (const option_row& row : OPTION_TABLE) {
    if (row.save == saved::no) continue;
    std::u16string name{row.name};
    switch (kind_of(row.target)) {
      case option_kind::text: arguments += quote_argument(name.append(text)); break;
      case option_kind::number: arguments += name + from_utf8(std::to_string(++number)); break;
      case option_kind::toggle: arguments += name; break;
    }
    arguments += u' ';
  }
  return arguments;
}

std::vector<option_value> saved_values() {
  std::vector<option_value> values;
  for (const option_row& row : OPTION_TABLE) {
    if (row.save != saved::no) values.push_back(value_of(row.target, options.flags.load()));
  }
  return values;
}

// The flags that settings.cfg keeps.
std::uint32_t saved_flags() {
  std::uint32_t flags = 0;
  for (const option_row& row : OPTION_TABLE) {
    if (row.save != saved::no) flags |= flags_of(row.target);
  }
  return flags;
}

TEST_F(settings, every_saved_value_comes_back_the_same) {
  reset_options();
  const std::vector<option_value> defaults = saved_values();
  const std::uint32_t default_flags = options.flags.load();
  for (const std::u16string value :
       {u"D:\\", u"echo \"a\\\" b\"", u"Größe", u"Драйверы 驱动", u"tool -? -\"?", u"x-?"}) {
    start(saved_options(value) + u"-nogui -verbose:3");
    const std::vector<option_value> chosen = saved_values();
    for (std::size_t at = 0; at < chosen.size(); ++at) EXPECT_NE(chosen[at], defaults[at]) << at;
    settings_save(0);

    start(u"");
    EXPECT_EQ(saved_values(), chosen);
    EXPECT_EQ(options.drp_dir, value);
    EXPECT_EQ(options.flags.load(), default_flags | saved_flags());
    EXPECT_EQ(options.log_verbose.load(), LOG_VERBOSE_DEFAULT);
  }
}

TEST_F(settings, an_empty_text_comes_back_empty_rather_than_as_its_default) {
  start(u"");
  options.drp_dir = options.index_dir = u"";
  settings_save(0);
  start(u"");
  EXPECT_EQ(options.drp_dir, u"");
  EXPECT_EQ(options.index_dir, u"");
}

TEST_F(settings, an_empty_address_and_the_switches_chosen_in_the_run_are_saved_as_they_stand) {
  start(u"-update_url:");
  settings_save(FLAG_CHECKUPDATES);
  const std::optional<std::string> text = read_file(u"settings.cfg", 1000);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text,
            "\"-drp_dir:drivers\"\r\n\"-index_dir:indexes\\TRN\"\r\n"
            "\"-output_dir:indexes\\TRN\\txt\"\r\n\"-data_dir:tools\\TRN\"\r\n"
            "\"-log_dir:logs\"\r\n\r\n\"-finish_cmd:\"\r\n\"-finishrb_cmd:\"\r\n"
            "\"-lang:\"\r\n\"-theme:(default)\"\r\n\r\n-hintdelay:500\r\n-port:50171\r\n"
            "-downlimit:0\r\n-uplimit:0\r\n-filters:" +
                std::to_string(FILTER_DEFAULT) + "\r\n\r\n-checkupdates\r\n");
}

// The part of docs/formats.md about the options.
std::string_view documented_options() {
  const std::string_view formats = formats_text();
  const std::size_t section = formats.find("## Options");
  return formats.substr(section, formats.find("\n## ", section + 1) - section);
}

// The help window and docs/formats.md name every option, and the documents mark those saved.
TEST(option_table, every_option_is_in_the_help_and_marked_in_the_documents) {
  const std::string_view documents = documented_options();
  const std::string help = "\n" + std::string(help_text());
  for (const option_row& row : OPTION_TABLE) {
    const std::string name = to_utf8(row.name);
    const bool is_switch = kind_of(row.target) == option_kind::toggle;
    const std::size_t line = help.find("\n/" + name.substr(1));
    const char after = line == help.npos ? 0 : help[line + 1 + name.size()];
    EXPECT_TRUE(line != help.npos && (!is_switch || after == ' ' || after == '\n')) << name;

    const std::size_t at = documents.find("`" + name);
    ASSERT_NE(at, documents.npos) << name;
    const std::size_t end = documents.find('`', at + 1);
    const char next = documents[at + 1 + name.size()];
    EXPECT_TRUE(!is_switch || next == '`' || next == ' ') << name;
    EXPECT_EQ(documents[end + 1] == '*', row.save != saved::no) << name;
  }
}

// And neither names an option that the parser does not know.
TEST(option_table, the_help_and_the_documents_name_only_options_that_the_parser_knows) {
  const std::string_view jobs[] = {
      "-?", "-7z", "-install", "-PATH", "-cfg:", "-save-installed-id", "-HWIDInstalled:"};
  const auto is_known = [&](std::string_view name) {
    return std::ranges::find(jobs, name) != std::end(jobs) ||
           std::ranges::any_of(OPTION_TABLE, [&](const option_row& row) {
             const std::string known = to_utf8(row.name);
             return name == known || (known.ends_with(':') && name.starts_with(known));
           });
  };
  // A name ends where a value's placeholder or the next words begin.
  const auto name_at = [](std::string_view text, std::size_t at) {
    return std::string(text.substr(at, text.find_first_of(" <[`\n", at) - at));
  };
  const std::string help = "\n" + std::string(help_text());
  for (auto at = help.find("\n/"); at != help.npos; at = help.find("\n/", at + 1)) {
    const std::string name = "-" + name_at(help, at + 2);
    EXPECT_TRUE(is_known(name)) << name << " in the help";
  }
  const std::string_view documents = documented_options();
  const std::string_view table = documents.substr(documents.find("\n|"));
  for (auto at = table.find("`-"); at != table.npos; at = table.find("`-", at + 1)) {
    const std::string name = name_at(table, at + 1);
    EXPECT_TRUE(is_known(name)) << name << " in the documents";
  }
}

TEST_F(settings, preservecfg_leaves_the_file_alone) {
  folder.write(u"settings.cfg", "-port:1");
  start(u"-preservecfg -port:2");
  settings_save(FLAG_CHECKUPDATES);
  EXPECT_EQ(read_file(u"settings.cfg", 1000), "-port:1");
}

}  // namespace
}  // namespace tarnel
