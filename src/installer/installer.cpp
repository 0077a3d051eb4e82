#include "installer/installer.h"

#include "core/log.h"
#include "core/log_lines.h"
#include "core/options.h"
#include "core/path.h"
#include "manager/activity.h"
#include "manager/layout.h"
#include "manager/selection.h"

namespace tarnel {
namespace {

bool change_state(install_state from, install_state to) {
  return installstate.compare_exchange_strong(from, to);
}

}  // namespace

bool is_pass_running() {
  const install_state state = installstate;
  return state == INSTALL_RUNNING || state == INSTALL_STOPPING;
}

installer::installer(const install_services& services) : services_(services) {
  autoinstall.begin(options.flags.has(FLAG_AUTOINSTALL));
}

installer::~installer() {
  stop();
  if (thread_.joinable()) thread_.join();
  if (scratch_) scratch_->keep();  // It outlasts a pass only with "-keeptempfiles".
}

void installer::start_install() {
  if (installstate == INSTALL_IDLE) installer_start(std::nullopt);
}

void installer::start_extract(std::u16string target) {
  if (!is_pass_running()) installer_start(std::optional{std::move(target)});
}

void installer::stop() {
  if (change_state(INSTALL_RUNNING, INSTALL_STOPPING)) thread_.request_stop();
}

// The restart is autoinstall's last step. Set while idle, the flag would make the next rescan start
// a pass; and a pass that is being stopped ends without a restart.
void toggle_reboot() {
  reboot_option = !reboot_option;
  const install_state state = installstate;
  if (!reboot_option) {
    autoinstall.end();
  } else if (state == INSTALL_RUNNING || state == INSTALL_FINISHED) {
    autoinstall.arm();
  }
}

bool installer::autoinstall_step() {
  // The pass's own rescan brings the next step.
  if (is_pass_running()) return false;
  if (!autoinstall.is_on()) {
    installstate = INSTALL_IDLE;
    return false;
  }

  const bool is_first_pass = installstate == INSTALL_IDLE;
  if (is_first_pass) tried_.clear();
  const int found = tick_untried_drivers();
  if (!is_first_pass) log_con(LOG_AUTOINSTALL_RESCAN, found);
  if (is_first_pass || found > 0) {
    installer_start(std::nullopt);
    return false;
  }
  autoinstall.end();
  installstate = INSTALL_IDLE;
  return true;
}

// Returns how many drivers are due. With the reboot option the choice of drivers is the user's.
int installer::tick_untried_drivers() {
  const auto list = services_.live.lock();
  const bool choose = !reboot_option;
  if (choose) manager_selectall(*list);

  std::set<install_job> due;
  int count = 0;
  for (itembar& item : device_items(*list)) {
    if (!is_due(item)) continue;
    install_job job = job_of(*item.hwidmatch);
    if (choose && tried_.contains(job)) {
      item.checked = false;
    } else {
      due.insert(std::move(job));
      ++count;
    }
  }
  tried_.merge(due);
  return count;
}

void installer::installer_start(const std::optional<std::u16string>& target) {
  if (thread_.joinable()) thread_.join();
  // The passes of one autoinstall count as one, so that a later one cannot hide a failure.
  if (installstate == INSTALL_IDLE || target) tally_ = {};

  // A rescan that is already under way must not cost the pass its ticks.
  installmode.store((target ? INSTALLMODE_EXTRACT : INSTALLMODE_INSTALL) | RESCAN_KEEPSTATE);
  installstate = INSTALL_RUNNING;
  if (reboot_option) autoinstall.arm();
  {
    const auto list = services_.live.lock();
    itembar& header = list->items[SLOT_EXTRACTING];
    header.textid = target ? STR_EXTR_EXTRACTING : STR_INST_INSTALLING;
    header.visible = VIS_FILTER;
    manager_setpos(*list);
  }
  thread_ = std::jthread{
      [this, target](std::stop_token stop) { thread_install(std::move(stop), target); }};
}

void installer::thread_install(std::stop_token stop, const std::optional<std::u16string>& target) {
  if (!scratch_) scratch_.emplace(options.flags.has(FLAG_EXTRACTDIR) ? options.extractdir : u"");
  install_pass pass{services_, *scratch_, target, tally_, std::move(stop)};
  pass.run();

  if (!options.flags.has(FLAG_NOLOGFILE)) services_.system.save_setup_log();
  if (!options.flags.has(FLAG_KEEPTEMPFILES)) scratch_.reset();
  if (target) {
    const std::u16string_view chosen = folder_part(*target);
    log_con("%ws\n", chosen);
    services_.system.open_folder(join_path(chosen, u""));  // A bare "E:" is not the drive's root.
  }
  pass.log_times();
  services_.outcome.pass_ended(tally_.installed, tally_.failed);
  services_.display.show_progress(0);
  if (installstate == INSTALL_RUNNING) services_.display.flash();
  show_end(target.has_value());
}

// From here on the window's thread may join this one, so nothing may wait for that thread.
void installer::show_end(bool extracting) {
  const auto list = services_.live.lock();
  list->installer_curitem = SLOT_EMPTY;
  itembar& header = list->items[SLOT_EXTRACTING];
  header.permille = 0;

  if (change_state(INSTALL_RUNNING, INSTALL_FINISHED)) {
    header.textid = services_.outcome.needs_restart() ? STR_INST_COMPLITED_RB : STR_INST_COMPLITED;
  } else {
    autoinstall.end();
    installstate = INSTALL_IDLE;
    header.textid = STR_INST_STOPPING;
    if (!extracting) manager_selectnone(*list);
  }
  // A failure stays on show until the user clears it.
  if (extracting && tally_.failed == 0) manager_clear(*list, filter_rules_of(options));
  list->host->request_rescan(rescan_kind::keep_state);
  list->host->redrawmainwnd();
}

}  // namespace tarnel
