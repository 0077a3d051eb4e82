#include "core/cmdline.h"

#include <span>

#include "core/arguments.h"
#include "core/log.h"
#include "core/option_table.h"
#include "core/options.h"
#include "core/text.h"

namespace tarnel {
namespace {

using view = std::u16string_view;

constexpr view CFG_OPTION = u"-cfg:";
constexpr view SAVE_OPTION = u"-save-installed-id";
constexpr view CHECK_OPTION = u"-HWIDInstalled:";
constexpr view DEFAULT_INSTALLED_ID_FILE = u"%temp%\\TRN2\\InstalledID.txt";

constexpr std::size_t SHORTEST_HWID = view{u"VID_xxxx&PID_xxxx"}.size();

constexpr std::uint32_t PATH_MODE_FLAGS =
    FLAG_AUTOINSTALL | FLAG_AUTOCLOSE | FLAG_NORESTOREPNT | FLAG_PRESERVECFG | FLAG_PATHMODE;

std::u16string with_dash(std::u16string option) {
  if (option.starts_with(u'/')) option.front() = u'-';
  return option;
}

void apply_value(const option_target& target, view value) {
  std::visit(
      overloaded{
          [&](std::u16string options_record::*text) { options.*text = value; },
          [&](guarded<std::u16string> options_record::*text) {
            (options.*text).store(std::u16string(value));
          },
          [&](int options_record::*number) { options.*number = to_number(value); },
          [&](std::atomic<int> options_record::*number) { options.*number = to_number(value); },
          [&](bit_word options_record::*word) { (options.*word).store(to_number(value)); },
          [](flag_bits set) { options.flags.set(set.bits); },
          [](std::atomic<bool> options_record::*on) { options.*on = true; },
          [](fixed_number number) { options.*number.member = number.value; },
      },
      target);
}

// Texts and numbers match an argument that begins with their name, and take the rest; switches
// match only the whole argument.
bool apply_from_table(view option) {
  for (const option_row& row : OPTION_TABLE) {
    const bool is_switch = kind_of(row.target) == option_kind::toggle;
    if (is_switch ? option != row.name : !option.starts_with(row.name)) continue;
    apply_value(row.target, option.substr(row.name.size()));
    options.flags.set(row.also_flags);
    if (row.also_mode != STATEMODE_REAL) options.start_mode = row.also_mode;
    return true;
  }
  return false;
}

void installedid_parse_save(view option, cmdline_actions& actions) {
  const view rest = option.substr(SAVE_OPTION.size());
  if (rest.starts_with(u':')) {
    actions.file = rest.substr(1);
  } else if (rest.empty() || rest.starts_with(u' ')) {
    actions.file = DEFAULT_INSTALLED_ID_FILE;
  } else {
    return;
  }
  actions.save = true;
}

void installedid_parse_check(view option, cmdline_actions& actions) {
  const view rest = option.substr(CHECK_OPTION.size());
  if (rest.size() < SHORTEST_HWID) {
    log_err("invalid parameter %ws\n", option);
    actions.is_check_too_short = true;
    return;
  }
  actions.check = true;
  // Saving wins over checking and begins by deleting its file, which must not be this option's.
  if (actions.save) return;
  const std::size_t equals = rest.rfind(u'=');
  actions.pattern = rest.substr(0, equals);
  actions.file = equals == rest.npos ? DEFAULT_INSTALLED_ID_FILE : rest.substr(equals + 1);
}

// Applies the first of the arguments and returns how many it took.
std::size_t apply_option(std::span<const argument> arguments, cmdline_actions& actions) {
  const std::u16string option = with_dash(arguments[0].text);
  if (apply_from_table(option)) return 1;

  if (option == u"-PATH" && arguments.size() >= 2) {
    options.drpext_dir.store(arguments[1].text);
    options.flags.set(PATH_MODE_FLAGS);
    return 2;
  }
  if (option == u"-7z") {
    actions.archiver = arguments[0].rest;
  } else if (option == u"-install" && arguments.size() == 3) {
    actions.install = {.hwid = arguments[1].text, .inf = arguments[2].text};
  } else if (starts_with_nocase(option, SAVE_OPTION)) {
    installedid_parse_save(option, actions);
  } else if (contains(option, u"-?")) {
    actions.help = true;
  } else if (starts_with_nocase(option, CHECK_OPTION)) {
    installedid_parse_check(option, actions);
  } else if (!starts_with_nocase(option, CFG_OPTION)) {
    log_err("Unknown argument '%ws'\n", option);
  }
  return 1;
}

}  // namespace

void cmdline_parse(view text, command_kind kind, cmdline_actions& actions) {
  log_con("Args:[%ws]\n", text);
  const std::vector<argument> arguments =
      split_arguments(kind == command_kind::command_line ? skip_program_name(text) : text);
  std::span<const argument> rest = arguments;
  while (!rest.empty() && !actions.ends_parsing()) {
    rest = rest.subspan(apply_option(rest, actions));
  }
}

std::optional<std::u16string> cmdline_find_cfg(view command_line) {
  for (const argument& candidate : split_arguments(skip_program_name(command_line))) {
    if (starts_with_nocase(with_dash(candidate.text), CFG_OPTION)) {
      return candidate.text.substr(CFG_OPTION.size());
    }
  }
  return std::nullopt;
}

}  // namespace tarnel
