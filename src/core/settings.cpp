#include "core/settings.h"

#include <algorithm>

#include "core/arguments.h"
#include "core/log.h"
#include "core/options.h"
#include "core/text.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/files.h"

namespace tarnel {
namespace {

constexpr std::u16string_view SETTINGS_FILE = u"settings.cfg";
constexpr std::u16string_view SHIPPED_SETTINGS_FILE = u"tools\\TRN\\settings.cfg";
constexpr std::size_t MAX_SETTINGS_SIZE = 1 << 20;  // far beyond any real file
constexpr std::string_view UTF8_MARK = "\xEF\xBB\xBF";
constexpr std::u16string_view HELP_OPTION = u"-?";

constexpr std::pair<std::string_view, std::uint32_t> PRINTED_FLAGS[] = {
    {"autoinstall", FLAG_AUTOINSTALL},
    {"autoclose", FLAG_AUTOCLOSE},
    {"failsafe", FLAG_FAILSAFE},
    {"delextrainfs", FLAG_DELEXTRAINFS},
    {"checkupdates", FLAG_CHECKUPDATES},
    {"norestorepnt", FLAG_NORESTOREPNT},
    {"disableinstall", FLAG_DISABLEINSTALL},
};

std::u16string decode(std::string_view bytes) {
  return bytes.starts_with(UTF8_MARK) ? from_utf8(bytes.substr(UTF8_MARK.size()))
                                      : from_ansi(bytes);
}

// In the ANSI code page, unless that would lose a letter.
std::string encode(std::u16string_view text) {
  const std::string ansi = to_ansi(text);
  return with_crlf(from_ansi(ansi) == text ? ansi : std::string(UTF8_MARK) + to_utf8(text));
}

// Empty for a comment, and for a line that would open the help window at every start.
std::u16string options_of_line(std::u16string_view line) {
  if (line.starts_with(u'#') || line.starts_with(u';')) return {};
  line.remove_prefix(std::min(line.find_first_not_of(u" \t\v\f\r"), line.size()));
  if (line.ends_with(u'\r')) line.remove_suffix(1);
  std::u16string text{line};
  if (text.starts_with(u'/')) text.front() = u'-';
  return contains(text, HELP_OPTION) ? std::u16string() : text;
}

std::optional<std::u16string> settings_readfile(std::u16string_view file) {
  const std::optional<std::string> bytes = read_file(file, MAX_SETTINGS_SIZE);
  if (!bytes) return std::nullopt;
  const std::u16string text = decode(*bytes);
  std::u16string joined;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find(u'\n', start), text.size());
    const std::u16string line = options_of_line(text.substr(start, end - start));
    if (!line.empty()) joined += line + u' ';
    start = end + 1;
  }
  return joined;
}

bool settings_load(std::u16string_view file, cmdline_actions& actions) {
  const std::optional<std::u16string> text = settings_readfile(file);
  if (text) cmdline_parse(*text, command_kind::arguments, actions);
  return text.has_value();
}

std::u16string text_line(std::u16string_view name, std::u16string_view value) {
  std::u16string line = quote_argument(std::u16string(name).append(value));
  // The reader drops a line that holds "-?"; with the '?' outside the quotes it means the same.
  for (auto at = line.find(HELP_OPTION); at != line.npos; at = line.find(HELP_OPTION)) {
    line.replace(at, HELP_OPTION.size(), u"-\"?\"");
  }
  return line + u'\n';
}

std::u16string switches_line() {
  const std::pair<std::u16string_view, bool> switches[] = {
      {u"-license", options.license},
      {u"-expertmode", options.expertmode},
      {u"-norestorepnt", options.flags.has(FLAG_NORESTOREPNT)},
      {u"-showdrpnames1", options.flags.has(FLAG_SHOWDRPNAMES1)},
      {u"-showdrpnames2", options.flags.has(FLAG_SHOWDRPNAMES2)},
      {u"-checkupdates", options.flags.has(FLAG_CHECKUPDATES)},
      {u"-onlyupdates", options.flags.has(FLAG_ONLYUPDATES)},
  };
  std::u16string line;
  for (const auto& [name, on] : switches) {
    if (on) line.append(line.empty() ? u"" : u" ").append(name);
  }
  return line + u'\n';
}

std::u16string settings_text() {
  std::u16string text;
  text += text_line(u"-drp_dir:", options.drp_dir);
  text += text_line(u"-index_dir:", options.index_dir);
  text += text_line(u"-output_dir:", options.output_dir);
  text += text_line(u"-data_dir:", options.data_dir);
  text += text_line(u"-log_dir:", options.log_dir) + u'\n';
  text += text_line(u"-finish_cmd:", options.finish_cmd);
  text += text_line(u"-finishrb_cmd:", options.finishrb_cmd);
  text += text_line(u"-lang:", options.lang.load());
  text += text_line(u"-theme:", options.theme.load());
  if (!options.update_url.empty()) text += text_line(u"-update_url:", options.update_url);
  text += format_text(u"\n-hintdelay:%d\n-port:%d\n-downlimit:%d\n-uplimit:%d\n-filters:%d\n\n",
                      options.hintdelay, options.port, options.downlimit, options.uplimit,
                      options.filters.load());
  return text + switches_line();
}

void print_emulation() {
  const std::u16string snapshot = options.snapshot_file.load();
  if (!snapshot.empty() && options.statemode != STATEMODE_REAL) {
    log_con("Virtual system system config '%ws'\n", snapshot);
  }
  if (const int width = options.virtual_arch) log_con("Virtual Windows version: %d-bit\n", width);
  if (const int number = options.virtual_osver) {
    log_con("Virtual Windows version: %d.%d\n", number / 10, number % 10);
  }
}

}  // namespace

void options_read(std::u16string_view command_line, cmdline_actions& actions) {
  if (const std::optional<std::u16string> named = cmdline_find_cfg(command_line)) {
    const std::u16string file = expand_env(*named);
    if (!settings_load(file, actions)) log_err("Failed to open '%ws'\n", file);
  } else if (!settings_load(SETTINGS_FILE, actions)) {
    settings_load(SHIPPED_SETTINGS_FILE, actions);
  }
  cmdline_parse(command_line, command_kind::command_line, actions);
}

void settings_print() {
  if (!options.log_verbose.has(LOG_VERBOSE_ARGS)) return;
  log_con("Settings\n");
  log_con("  drp_dir='%ws'\n", options.drp_dir);
  log_con("  index_dir='%ws'\n", options.index_dir);
  log_con("  output_dir='%ws'\n", options.output_dir);
  log_con("  data_dir='%ws'\n", options.data_dir);
  log_con("  log_dir='%ws'\n", log_folder());
  log_con("  extractdir='%ws'\n", options.extractdir);
  log_con("  lang=%ws\n", options.lang.load());
  log_con("  theme=%ws\n", options.theme.load());
  log_con("  expertmode=%d\n", options.expertmode.load());
  log_con("  filters=%d\n", options.filters.load());
  for (const auto& [name, bit] : PRINTED_FLAGS) log_con("  %s=%d\n", name, options.flags.has(bit));
  log_con("\n");
  print_emulation();
  log_con("\n");
}

void settings_save() {
  if (options.flags.has(FLAG_PRESERVECFG)) return;
  if (!can_write(SETTINGS_FILE)) {
    log_err("ERROR in settings_save(): Write-protected,'settings.cfg'\n");
  } else if (!replace_file(SETTINGS_FILE, encode(settings_text()))) {
    log_err("ERROR in settings_save(): %ws,'settings.cfg'\n", errno_str());
  }
}

}  // namespace tarnel
