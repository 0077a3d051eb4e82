// The entry: reads the options, runs a one-shot command or the program proper, and ends in order.
#include "app/builder.h"
#include "app/crash_log.h"
#include "app/one_shot.h"
#include "app/root_check.h"
#include "core/log.h"
#include "core/options.h"
#include "core/path.h"
#include "core/settings.h"
#include "core/system.h"
#include "core/times.h"
#include "installer/windows_setup.h"
#include "platform/environment.h"
#include "platform/win32.h"
#include "resources/resource.h"
#include "ui/input/install_actions.h"
#include "ui/input/update_actions.h"
#include "ui/win32/monitor.h"
#include "ui/win32/notify.h"
#include "ui/windows/gui.h"
#include "ui/windows/rescan.h"
#include "update/torrent_session.h"
#include "vault/vault.h"

namespace tarnel {
namespace {

void show_console(int mode) {
  ShowWindow(GetConsoleWindow(), mode);
}

// A console of the program's own is clutter; one that it was started from is the user's.
int first_console_mode() {
  DWORD owner = 0;
  GetWindowThreadProcessId(GetConsoleWindow(), &owner);
  return owner == GetCurrentProcessId() ? SW_HIDE : SW_SHOWNOACTIVATE;
}

void create_working_folders() {
  mkdir_r_writable(options.drp_dir);
  mkdir_r_writable(options.index_dir);
  mkdir_r_writable(options.output_dir);
}

// Lets an install pass ask the update client for the packs that exist only as an index.
class torrent_packs final : public pack_source {
 public:
  explicit torrent_packs(updater& updates) : updates_(updates) {}

  void fetch_packs(std::span<const std::u16string> names, std::stop_token stop) override {
    updates_.fetch_packs(names, std::move(stop));
  }

 private:
  updater& updates_;
};

// The life of the threads and the window. Returns the torrent session, if one was opened, which
// is closed last, outside the times.
std::unique_ptr<torrent_session> run_services(const cmdline_actions& actions, int show_command,
                                              int console_mode, gui_choices& chosen,
                                              run_outcome& outcome) {
  bundle_builder builder{window_list_host()};
  live_list& live = builder.live();
  updater updates{live, window_update_host()};
  if (options.flags.has(FLAG_CHECKUPDATES | FLAG_AUTOUPDATE)) updates.update_start();
  builder.start({.hand_over = [&](matcher& next) { gui_handover(live, next); },
                 .after_each = [&] { updates.bundle_done(); }});

  unique_monitor packs_monitor = monitor_start(options.drp_dir, monitor_depth::subtree);
  const unique_monitor root_monitor = monitor_start(
      u"\\", monitor_depth::folder, [&](std::u16string_view file) { virus_check(live, file); });
  virus_check(live);

  if (!options.flags.has(FLAG_NOGUI) || options.flags.has(FLAG_AUTOINSTALL)) {
    windows_setup setup{installed_id_file(actions)};
    torrent_packs packs{updates};
    installer passes{{.live = live,
                      .system = setup,
                      .packs = packs,
                      .display = window_pass_display(),
                      .outcome = outcome}};
    chosen =
        gui(show_command, {.live = live,
                           .passes = passes,
                           .updates = updates,
                           .signal_rescan = [&] { builder.request_rescan(); },
                           .show_machine = [&](state_mode shown) { builder.set_statemode(shown); },
                           .check_root = [&] { virus_check(live); },
                           .console_show_mode = console_mode});
  }
  // The pack folder's watch ends first, then the builder, then the update thread; the bundles are
  // freed after all of them.
  packs_monitor.reset();
  builder.stop();
  return updates.stop();
}

// Returns the exit code.
std::uint32_t run_program(const cmdline_actions& actions, int show_command, int console_mode) {
  const crash_log crashes;
  const bool wants_console = options.expertmode && options.flags.has(FLAG_SHOWCONSOLE);
  show_console(wants_console ? SW_SHOWNOACTIVATE : console_mode);
  settings_print();
  create_working_folders();
  vault_startup(get_resource(IDR_LANGUAGE), get_resource(IDR_THEME));

  gui_choices chosen;
  run_outcome outcome;
  std::unique_ptr<torrent_session> torrents =
      run_services(actions, show_command, console_mode, chosen, outcome);

  settings_save(chosen.check_updates ? FLAG_CHECKUPDATES : 0);
  times.total = milliseconds_since(times.program_start);
  upd_close(std::move(torrents));
  log_times();
  log_stop();
  return outcome.exit_code();
}

int run(int show_command) {
  times.program_start = tick_count();
  restrict_library_search();
  // A stick that is write-protected or has been pulled gives an error code, not a box to dismiss.
  SetErrorMode(SEM_FAILCRITICALERRORS);
  const int console_mode = first_console_mode();
  show_console(console_mode);

  cmdline_actions actions;
  options_read(from_wide(GetCommandLineW()), actions);
  std::optional<std::uint32_t> one_shot_code;
  if (actions.ends_parsing()) {
    one_shot_code = cmdline_commands_run(actions);
  } else {
    log_start(expand_env(options.log_dir));
    one_shot_code = cmdline_actions_run(actions);
  }

  if (one_shot_code) {
    show_console(SW_SHOW);
    return static_cast<int>(*one_shot_code);
  }
  const std::uint32_t exit_code = run_program(actions, show_command, console_mode);
  show_console(SW_SHOWNOACTIVATE);
  return static_cast<int>(exit_code);
}

}  // namespace
}  // namespace tarnel

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*arguments*/, int show) {
  return tarnel::run(show);
}
