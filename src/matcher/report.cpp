#include "matcher/report.h"

#include <algorithm>

#include "core/log.h"
#include "core/options.h"
#include "matcher/scores.h"

namespace tarnel {
namespace {

// By device_status.
constexpr std::string_view device_status_texts[] = {
    "Device is not present",
    "Device is disabled",
    "The device has the following problem: %d",
    "The driver reported a problem with the device",
    "Driver is running",
    "Device is currently stopped",
};

constexpr std::pair<std::uint8_t, std::string_view> BATTERY_FLAG_TEXTS[] = {
    {battery_status::HIGH, "[high]"},
    {battery_status::LOW, "[low]"},
    {battery_status::CRITICAL, "[critical]"},
    {battery_status::CHARGING, "[charging]"},
    {battery_status::NO_BATTERY, "[no battery]"},
    {battery_status::UNKNOWN, "[unknown]"},
};

constexpr std::uint32_t SECONDS_A_MINUTE = 60;

std::string_view width_text(const state& machine) {
  return state_is64bit(machine) ? "64-bit" : "32-bit";
}

std::string_view type_text(const state& machine) {
  return machine.islaptop ? "Laptop" : "Desktop";
}

std::string windows_text(const state& machine) {
  const os_version& os = machine.platform;
  return format_text("%ws (%d.%d.%d)", get_winverstr(machine), os.major, os.minor, os.build);
}

void print_summary(const state& machine) {
  log_file("%s, %s\n", windows_text(machine), width_text(machine));
  log_file("%s, Product='%ws', Model='%ws', Manuf='%ws'\n", type_text(machine),
           state_text(machine, machine.product), state_text(machine, machine.model),
           state_text(machine, machine.manuf));
}

void print_windows(const state& machine) {
  const os_version& os = machine.platform;
  log_file("Windows\n");
  log_file("  Version:     %s\n", windows_text(machine));
  log_file("  PlatformId:  %d\n", os.platform_id);
  log_file("  Update:      %ws\n", state_servicepack(machine));
  if (os.size == sizeof(os_version)) {
    log_file("  ServicePack: %d.%d\n", os.service_pack_major, os.service_pack_minor);
    log_file("  SuiteMask:   %d\n", os.suite_mask);
    log_file("  ProductType: %d\n", os.product_type);
  }
  log_file("\nEnvironment\n");
  log_file("  windir:      %ws\n", state_text(machine, machine.windir));
  log_file("  temp:        %ws\n", state_text(machine, machine.temp));
}

void print_board(const state& machine) {
  log_file("\nMotherboard\n");
  log_file("  Product:     %ws\n", state_text(machine, machine.product));
  log_file("  Model:       %ws\n", state_text(machine, machine.model));
  log_file("  Manuf:       %ws\n", state_text(machine, machine.manuf));
  log_file("  cs_Model:    %ws\n", state_text(machine, machine.cs_model));
  log_file("  cs_Manuf:    %ws\n", state_text(machine, machine.cs_manuf));
  log_file("  Chassis:     %d\n", machine.chassis);
}

std::string_view ac_line_text(const battery_status& battery) {
  if (battery.ac_line == battery_status::OFFLINE) return "Offline";
  return battery.ac_line == battery_status::ONLINE ? "Online" : "Unknown";
}

void print_battery(const battery_status& battery) {
  std::string flags;
  for (const auto& [bits, text] : BATTERY_FLAG_TEXTS) {
    if ((battery.flags & bits) == bits) flags += text;
  }
  log_file("\nBattery\n");
  log_file("  AC_Status:   %s\n", ac_line_text(battery));
  log_file("  Flags:       %d%s\n", battery.flags, flags);
  if (battery.percent != battery_status::UNKNOWN) log_file("  Charged:      %d\n", battery.percent);
  if (battery.life_time != battery_status::UNKNOWN_TIME) {
    log_file("  LifeTime:     %d mins\n", battery.life_time / SECONDS_A_MINUTE);
  }
  if (battery.full_life_time != battery_status::UNKNOWN_TIME) {
    log_file("  FullLifeTime: %d mins\n", battery.full_life_time / SECONDS_A_MINUTE);
  }
}

void print_system(const state& machine) {
  print_windows(machine);
  print_board(machine);
  print_battery(state_battery(machine));
  log_file("\nMonitors\n");
  for (const monitor_size monitor : state_monitors(machine)) {
    log_file("  %dcmx%dcm (%.1fin)\t%.3f %s\n", monitor.height, monitor.width,
             diagonal_inches(monitor), aspect_ratio(monitor), iswide(monitor) ? "wide" : "");
  }
  log_file("\nMisc\n");
  log_file("  Type:        %s\n", type_text(machine));
  log_file("  Locale:      %X\n", machine.locale);
  log_file("  CPU_Arch:    %s\n\n", width_text(machine));
}

void print_device_and_driver(const device& device, const state& machine, const match_rules& rules) {
  device_print(device, machine);
  log_file("DriverInfo\n");
  if (const driver* installed = state_driver(machine, device)) {
    driver_print(*installed, machine, rules);
  } else {
    log_file("##NoDriver\n");
  }
}

void device_print_ids(const device& device, const state& machine) {
  const auto print_list = [&](std::string_view title, text_offset list) {
    log_file("%s\n", title);
    for (const std::u16string& id : state_textlist(machine, list)) log_file("  %ws\n", id);
  };
  print_list(device.hwids ? "HardwareID" : "NoID", device.hwids);
  if (device.compatids) print_list("CompatibleID", device.compatids);
}

std::string date_text(const version& v) {
  return format_text("%2d.%02d.%4d", v.day, v.month, v.year);
}

// The cells of the candidate table that are as wide as the widest of their column.
enum column { SECTION, PACK, INF, MANUFACTURER, VERSION, ID, DESCRIPTION, COLUMN_COUNT };
using row_cells = std::array<std::string, COLUMN_COUNT>;
using column_widths = std::array<std::size_t, COLUMN_COUNT>;

row_cells cells_of(const hwidmatch& match) {
  return {hwidmatch_getsection(match),
          format_text("%ws\\%ws", hwidmatch_getdrpdir(match), hwidmatch_getdrpname(match)),
          format_text("%s%s", hwidmatch_getinfpath(match), hwidmatch_getinffile(match)),
          std::string(hwidmatch_getmanufacturer(match)),
          version_number(hwidmatch_getversion(match)),
          std::string(hwidmatch_gethwid(match)),
          std::string(hwidmatch_getdesc(match))};
}

void hwidmatch_calclen(const hwidmatch& match, column_widths& widths) {
  const row_cells cells = cells_of(match);
  for (std::size_t i = 0; i < cells.size(); ++i) widths[i] = std::max(widths[i], cells[i].size());
}

void print_row(const hwidmatch& match, const column_widths& widths) {
  const row_cells cells = cells_of(match);
  const auto padded = [&](column which) {
    return format_text(which == VERSION ? "%*s" : "%-*s", widths[which], cells[which]);
  };
  log_file("  %d | %08X | %s | %3d | %d | %3X | %s | %s | %8X | %s | %s | %s | %s | %s\n",
           match.altsectscore, match.score, date_text(hwidmatch_getversion(match)),
           match.decorscore, match.markerscore, match.status, padded(SECTION), padded(PACK),
           hwidmatch_getinfcrc(match), padded(INF), padded(MANUFACTURER), padded(VERSION),
           padded(ID), padded(DESCRIPTION));
}

}  // namespace

void state_print(const state& machine, const match_rules& rules) {
  if (options.log_verbose.has(LOG_VERBOSE_SYSINFO)) {
    options.log_verbose.has(LOG_VERBOSE_BATCH) ? print_summary(machine) : print_system(machine);
  }
  if (!options.log_verbose.has(LOG_VERBOSE_DEVICES)) return;
  for (const device& device : machine.devices) {
    print_device_and_driver(device, machine, rules);
    device_print_ids(device, machine);
    log_file("\n\n");
  }
}

void matcher_print(const matcher& matches) {
  if (!options.log_verbose.has(LOG_VERBOSE_MATCHER)) return;
  log_file("\n{matcher_print[devices=%d,hwids=%d]\n", matches.devicematches.count(),
           matches.hwidmatches.count());
  for (const devicematch& device : matches.devicematches) {
    print_device_and_driver(*device.device, matches.state, matches.rules);
    column_widths widths{};
    for (const hwidmatch& match : candidates_of(matches, device)) hwidmatch_calclen(match, widths);
    for (const hwidmatch& match : candidates_of(matches, device)) print_row(match, widths);
    log_file("\n");
  }
  log_file("}matcher_print\n\n");
}

void device_print(const device& device, const state& machine) {
  log_file("DeviceInfo\n");
  log_file("##Name:#########%ws\n", state_text(machine, device.devicedesc));
  log_file("##Status:#######%s\n",
           format_text(device_status_texts[device_status_index(device)], device.cm_problem));
  log_file("##Manufacturer:#%ws\n", state_text(machine, device.mfg));
  log_file("##HWID_reg######%ws\n", state_text(machine, device.driverkey));
  log_file("##Class:########%ws\n", class_description(device.devinfo.setup_class));
  log_file("##Location:#####\n");
  log_file("##ConfigFlags:##%d\n", device.configflags);
  log_file("##Capabilities:#%d\n", device.capabilities);
}

void driver_print(const driver& installed, const state& machine, const match_rules& rules) {
  const auto text = [&](text_offset offset) { return state_text(machine, offset); };
  log_file("##Name:#####%ws\n", text(installed.DriverDesc));
  log_file("##Provider:#%ws\n", text(installed.ProviderName));
  log_file("##Date:#####%ws\n", str_date(installed.version, machine.locale));
  log_file("##Version:##%s\n", version_number(installed.version));
  log_file("##HWID:#####%ws\n", text(installed.MatchingDeviceId));
  log_file("##inf:######%ws%ws,%ws%ws\n", text(machine.windir), text(installed.InfPath),
           text(installed.InfSection), text(installed.InfSectionExt));
  log_file("##Score:####%08X %04x\n", driver_calcscore(installed, machine, rules), installed.rank);
  if (options.log_verbose.has(LOG_VERBOSE_BATCH)) {
    log_file("##Filter:###\"%ws\"=a,%ws\n", text(installed.DriverDesc),
             text(installed.MatchingDeviceId));
  }
}

void hwidmatch_print(const hwidmatch& match) {
  print_row(match, {});
}

void hwidmatch_print_hr(const hwidmatch& match) {
  const row_cells cells = cells_of(match);
  log_file("  Pack:     %s\n", cells[PACK]);
  log_file("  Name:     %s\n", cells[DESCRIPTION]);
  log_file("  Provider: %s\n", cells[MANUFACTURER]);
  log_file("  Date:     %s\n", date_text(hwidmatch_getversion(match)));
  log_file("  Version:  %s\n", cells[VERSION]);
  log_file("  HWID:     %s\n", cells[ID]);
  log_file("  inf:      %s,%s\n", cells[INF], cells[SECTION]);
  log_file("  Score:    %08X\n\n", match.score);
}

}  // namespace tarnel
