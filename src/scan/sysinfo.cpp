#include "scan/sysinfo.h"

#include <bit>

#include "core/log.h"
#include "core/text.h"
#include "core/times.h"
#include "platform/environment.h"
#include "platform/win32.h"
#include "scan/monitors.h"
#include "scan/wmi.h"

namespace tarnel {
namespace {

battery_status query_battery() {
  SYSTEM_POWER_STATUS power{};
  GetSystemPowerStatus(&power);
  return std::bit_cast<battery_status>(power);
}

os_version query_version() {
  OSVERSIONINFOEXW info{};
  const auto ask = [&](DWORD size) {
    info.dwOSVersionInfoSize = size;
    return GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info));
  };
  if (!ask(sizeof(OSVERSIONINFOEXW)) && !ask(sizeof(OSVERSIONINFOW))) {
    print_error(GetLastError(), u"GetVersionEx()");
  }
  return std::bit_cast<os_version>(info);
}

// A 32-bit process on 64-bit Windows finds the real processor in the second variable.
bool windows_is_64bit() {
  return equals_nocase(environment_variable(u"PROCESSOR_ARCHITECTURE"), u"AMD64") ||
         !environment_variable(u"PROCESSOR_ARCHITEW6432").empty();
}

}  // namespace

void state_getsysinfo_fast(state& machine) {
  times.test = tick_count();
  state_setbattery(machine, query_battery());
  state_setmonitors(machine, scan_monitors());
  machine.platform = query_version();
  machine.locale = GetUserDefaultLCID();
  machine.windir = state_addtext(machine, environment_variable(u"windir") + u"\\inf\\");
  machine.temp = state_addtext(machine, environment_variable(u"TEMP"));
  machine.architecture = windows_is_64bit();
  state_fakeosversion(machine);
}

board_info state_getsysinfo_slow() {
  const stopwatch timed{times.sysinfo};
  return wmi_getsysinfo();
}

void state_setboard(state& machine, const board_info& board) {
  machine.manuf = state_addtext(machine, board.manuf);
  machine.product = state_addtext(machine, board.product);
  machine.model = state_addtext(machine, board.model);
  machine.cs_manuf = state_addtext(machine, board.cs_manuf);
  machine.cs_model = state_addtext(machine, board.cs_model);
  machine.chassis = board.chassis;
}

}  // namespace tarnel
