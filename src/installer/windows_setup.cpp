#include "installer/windows_setup.h"

#include "platform/com.h"

#include <newdev.h>
#include <setupapi.h>
#include <srrestoreptapi.h>

#include "core/log.h"
#include "core/options.h"
#include "core/path.h"
#include "core/system.h"
#include "installer/autoclicker.h"
#include "installer/companion.h"
#include "installer/installed_ids.h"
#include "platform/clock.h"
#include "platform/long_path_mark.h"

namespace tarnel {
namespace {

// How long a step pretends to take with "-disableinstall".
constexpr DWORD SIMULATED_MILLISECONDS = 2000;
constexpr DWORD STOP_POLL_MILLISECONDS = 50;

install_result update_driver(const std::u16string& hwid, const std::u16string& inf) {
  if (options.flags.has(FLAG_DISABLEINSTALL)) {
    Sleep(SIMULATED_MILLISECONDS);
    return {};
  }
  auto* const update = find_function<decltype(UpdateDriverForPlugAndPlayDevicesW)>(
      system_function::UpdateDriverForPlugAndPlayDevicesW);
  BOOL reboot = FALSE;
  const bool installed =
      update && update(nullptr, wide(hwid), wide(inf), INSTALLFLAG_FORCE, &reboot);
  return {.code = installed ? DRIVER_INSTALLED : failure_code(GetLastError()),
          .reboot = reboot != FALSE};
}

BOOL set_restore_point(decltype(SRSetRestorePointW)* call, STATEMGRSTATUS& status) {
  if (options.flags.has(FLAG_DISABLEINSTALL)) {
    Sleep(SIMULATED_MILLISECONDS);
    return TRUE;
  }
  const com_scope com{COINIT_MULTITHREADED};
  RESTOREPOINTINFOW request{.dwEventType = BEGIN_SYSTEM_CHANGE,
                            .dwRestorePtType = DEVICE_DRIVER_INSTALL,
                            .llSequenceNumber = 0,
                            .szDescription = L"Installed drivers"};
  return call(&request, &status);
}

}  // namespace

int windows_setup::extract(const extraction_request& request, extract_progress& progress) {
  const std::u16string command = extraction_command(request);
  log_con("Extracting via '%ws'\n", command);
  return sevenzip_main(command, progress);
}

install_result windows_setup::driver_install(std::u16string_view hwid, std::u16string_view inf,
                                             extraction_folder& scratch) {
  log_flush();  // A bad driver may take the machine down.
  const autoclicker watcher;
  // The setup functions take only a full path, and of the system's own space only "\\?\".
  const std::u16string full_inf = with_long_path_mark(full_path(inf));
  install_result result = update_driver(std::u16string(hwid), full_inf);
  if (result.code == ERROR_IN_WOW64) result = install_with_companion(hwid, full_inf, scratch);
  if (result.installed() && id_file_) installedid_add(*id_file_, hwid);
  return result;
}

// Its failures are logged under the name of the install thread, whose step this is.
bool windows_setup::create_restore_point() {
  constexpr system_function RESTORE_POINT = system_function::SRSetRestorePointW;
  auto* const call = find_function<decltype(SRSetRestorePointW)>(RESTORE_POINT);
  if (!call) {
    log_err("ERROR in thread_install: Failed to create restore point %d\n",
            reinterpret_cast<std::uintptr_t>(system_module(entry_of(RESTORE_POINT).library)));
    return false;
  }

  STATEMGRSTATUS status{};
  const BOOL created = set_restore_point(call, status);
  log_con("rt rest point{ %d(%d)\n", created, DWORD{status.nStatus});
  if (!created) log_err("ERROR in thread_install: Failed to create restore point\n");
  return created;
}

void windows_setup::save_setup_log() {
  const std::u16string setup_log = join_path(windows_folder(), u"inf\\SetupAPI.dev.log");
  if (!path_exists(setup_log)) return;  // It came with Windows Vista.
  const system_code failure = copy_file(setup_log, log_stamped_path(u"setupAPI.log"));
  if (failure) print_error(failure, setup_log);
}

void windows_setup::open_folder(std::u16string_view folder) {
  explore_folder(folder);
}

// It polls, because on Windows GCC 12's std::stop_callback can miss a wake-up in its destructor and
// hang there.
void windows_setup::pause(std::chrono::milliseconds time, std::stop_token stop) {
  const tick start = tick_count();
  while (!stop.stop_requested() && milliseconds_since(start) < time.count()) {
    Sleep(STOP_POLL_MILLISECONDS);
  }
}

}  // namespace tarnel
