#include "core/settings.h"

#include <algorithm>

#include "core/arguments.h"
#include "core/log.h"
#include "core/option_table.h"
#include "core/options.h"
#include "core/path.h"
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

// settings.cfg holds its parts in the order of `saved`, each part's options in the table's order.
std::u16string settings_text(std::uint32_t flags) {
  std::u16string folders;
  std::u16string texts;
  std::u16string numbers;
  std::u16string switches;
  for (const option_row& row : OPTION_TABLE) {
    const option_value value = value_of(row.target, flags);
    switch (row.save) {
      case saved::no: break;
      case saved::folders: folders += text_line(row.name, value.text); break;
      case saved::texts_if_set:
        if (value.text.empty()) break;
        [[fallthrough]];
      case saved::texts: texts += text_line(row.name, value.text); break;
      case saved::numbers: numbers += format_text(u"%ws%d\n", row.name, value.number); break;
      case saved::switches:
        if (value.number) switches.append(switches.empty() ? u"" : u" ").append(row.name);
        break;
    }
  }
  return folders + u'\n' + texts + u'\n' + numbers + u'\n' + switches + u'\n';
}

void print_emulation() {
  const std::u16string snapshot = options.snapshot_file.load();
  if (!snapshot.empty() && options.start_mode != STATEMODE_REAL) {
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
    // Also when it does not open: the next start reads it once it is there.
    options.cfg_file = full_path(file);
    if (!settings_load(file, actions)) log_err("Failed to open '%ws'\n", file);
  } else if (!settings_load(SETTINGS_FILE, actions)) {
    settings_load(SHIPPED_SETTINGS_FILE, actions);
  }
  cmdline_parse(command_line, command_kind::command_line, actions);
}

std::vector<std::u16string> options_files() {
  std::vector<std::u16string> files{std::u16string{SETTINGS_FILE},
                                    std::u16string{SHIPPED_SETTINGS_FILE}};
  // An empty data folder is the current one.
  if (!options.data_dir.empty()) files.push_back(join_path(options.data_dir, SETTINGS_FILE));
  if (!options.cfg_file.empty()) files.push_back(options.cfg_file);
  return files;
}

void settings_print() {
  if (!options.log_verbose.has(LOG_VERBOSE_ARGS)) return;
  log_con("Settings\n");
  const std::uint32_t flags = options.flags.load();
  for (int at = 1; at <= PRINTED_OPTIONS; ++at) {
    const option_row& row = *std::ranges::find_if(
        OPTION_TABLE, [&](const option_row& it) { return it.print.at == at; });
    const std::u16string_view name = row.name.substr(1, row.name.find(u':') - 1);
    const option_value value = value_of(row.target, flags);
    switch (row.print.style) {
      case print_style::quoted: log_con("  %ws='%ws'\n", name, value.text); break;
      case print_style::log_folder: log_con("  %ws='%ws'\n", name, log_folder()); break;
      case print_style::plain:
        kind_of(row.target) == option_kind::text ? log_con("  %ws=%ws\n", name, value.text)
                                                 : log_con("  %ws=%d\n", name, value.number);
        break;
    }
  }
  log_con("\n");
  print_emulation();
  log_con("\n");
}

void settings_save(std::uint32_t chosen_flags) {
  if (options.flags.has(FLAG_PRESERVECFG)) return;
  if (!can_write(SETTINGS_FILE)) {
    log_err("ERROR in settings_save(): Write-protected,'settings.cfg'\n");
  } else if (!replace_file(SETTINGS_FILE,
                           encode(settings_text(options.flags.load() | chosen_flags)))) {
    log_err("ERROR in settings_save(): %ws,'settings.cfg'\n", errno_str());
  }
}

}  // namespace tarnel
