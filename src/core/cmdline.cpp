#include "core/cmdline.h"

#include <span>

#include "core/arguments.h"
#include "core/log.h"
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
constexpr std::uint32_t EXIT_INVALID_LENGTH = 24;

constexpr std::uint32_t PATH_MODE_FLAGS =
    FLAG_AUTOINSTALL | FLAG_AUTOCLOSE | FLAG_NORESTOREPNT | FLAG_PRESERVECFG | FLAG_PATHMODE;

// Matches an argument that begins with its name, and takes the rest.
struct value_option {
  view name;
  void (*apply)(view value);
};

constexpr value_option VALUE_OPTIONS[] = {
    {u"-drp_dir:", [](view value) { options.drp_dir = value; }},
    {u"-index_dir:", [](view value) { options.index_dir = value; }},
    {u"-output_dir:", [](view value) { options.output_dir = value; }},
    {u"-data_dir:", [](view value) { options.data_dir = value; }},
    {u"-log_dir:", [](view value) { options.log_dir = value; }},
    {u"-finish_cmd:", [](view value) { options.finish_cmd = value; }},
    {u"-finishrb_cmd:", [](view value) { options.finishrb_cmd = value; }},
    {u"-finish_upd_cmd:", [](view value) { options.finish_upd_cmd = value; }},
    {u"-update_url:", [](view value) { options.update_url = value; }},
    {u"-lang:", [](view value) { options.lang.store(std::u16string(value)); }},
    {u"-theme:", [](view value) { options.theme.store(std::u16string(value)); }},
    {u"-hintdelay:", [](view value) { options.hintdelay = to_number(value); }},
    {u"-port:", [](view value) { options.port = to_number(value); }},
    {u"-downlimit:", [](view value) { options.downlimit = to_number(value); }},
    {u"-uplimit:", [](view value) { options.uplimit = to_number(value); }},
    {u"-filters:", [](view value) { options.filters.store(to_number(value)); }},
    {u"-verbose:", [](view value) { options.log_verbose.store(to_number(value)); }},
    {u"-v:", [](view value) { options.virtual_osver = to_number(value); }},
    {u"-hwid:", [](view value) { options.hwid = value; }},
    {u"-extractdir:",
     [](view value) {
       options.extractdir = value;
       options.flags.set(FLAG_EXTRACTDIR);
     }},
    {u"-ls:",
     [](view value) {
       options.snapshot_file.store(std::u16string(value));
       options.statemode = STATEMODE_SNAPSHOT;
     }},
};

// Matches only the whole argument.
struct switch_option {
  view name;
  void (*apply)();
};

template <std::uint32_t Bits>
void set_flags() {
  options.flags.set(Bits);
}

constexpr switch_option SWITCHES[] = {
    {u"-license", [] { options.license = true; }},
    {u"-expertmode", [] { options.expertmode = true; }},
    {u"-a:32", [] { options.virtual_arch = 32; }},
    {u"-a:64", [] { options.virtual_arch = 64; }},
    {u"-norestorepnt", set_flags<FLAG_NORESTOREPNT>},
    {u"-nofeaturescore", set_flags<FLAG_NOFEATURESCORE>},
    {u"-showdrpnames1", set_flags<FLAG_SHOWDRPNAMES1>},
    {u"-showdrpnames2", set_flags<FLAG_SHOWDRPNAMES2>},
    {u"-preservecfg", set_flags<FLAG_PRESERVECFG>},
    {u"-showconsole", set_flags<FLAG_SHOWCONSOLE>},
    {u"-checkupdates", set_flags<FLAG_CHECKUPDATES>},
    {u"-onlyupdates", set_flags<FLAG_ONLYUPDATES>},
    {u"-filtersp", set_flags<FLAG_FILTERSP>},
    {u"-reindex", set_flags<FLAG_REINDEX>},
    {u"-index_hr", set_flags<FLAG_INDEX_HR>},
    {u"-nogui", set_flags<FLAG_NOGUI | FLAG_AUTOCLOSE>},
    {u"-autoinstall", set_flags<FLAG_AUTOINSTALL>},
    {u"-autoclose", set_flags<FLAG_AUTOCLOSE>},
    {u"-autoupdate", set_flags<FLAG_AUTOUPDATE>},
    {u"-nologfile", set_flags<FLAG_NOLOGFILE>},
    {u"-nosnapshot", set_flags<FLAG_NOSNAPSHOT>},
    {u"-nostamp", set_flags<FLAG_NOSTAMP>},
    {u"-keepunpackedindex", set_flags<FLAG_KEEPUNPACKEDINDEX>},
    {u"-keeptempfiles", set_flags<FLAG_KEEPTEMPFILES>},
    {u"-disableinstall", set_flags<FLAG_DISABLEINSTALL>},
    {u"-failsafe", set_flags<FLAG_FAILSAFE>},
    {u"-delextrainfs", set_flags<FLAG_DELEXTRAINFS>},
};

std::u16string with_dash(std::u16string option) {
  if (option.starts_with(u'/')) option.front() = u'-';
  return option;
}

bool apply_from_tables(view option) {
  for (const value_option& row : VALUE_OPTIONS) {
    if (!option.starts_with(row.name)) continue;
    row.apply(option.substr(row.name.size()));
    return true;
  }
  for (const switch_option& row : SWITCHES) {
    if (option != row.name) continue;
    row.apply();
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
    options.exitcode = EXIT_INVALID_LENGTH;
    options.statemode = STATEMODE_EXIT;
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
  if (apply_from_tables(option)) return 1;

  if (option == u"-PATH" && arguments.size() >= 2) {
    options.drpext_dir.store(arguments[1].text);
    options.flags.set(PATH_MODE_FLAGS);
    return 2;
  }
  if (option == u"-7z") {
    actions.archiver = arguments[0].rest;
    options.statemode = STATEMODE_EXIT;
  } else if (option == u"-install" && arguments.size() == 3) {
    actions.install = {.hwid = arguments[1].text, .inf = arguments[2].text};
    options.statemode = STATEMODE_EXIT;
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
  while (!rest.empty() && options.statemode != STATEMODE_EXIT) {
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
