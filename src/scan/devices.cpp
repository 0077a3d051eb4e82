#include "scan/devices.h"

#include <bit>
#include <optional>

#include "core/log.h"
#include "core/path.h"
#include "core/times.h"
#include "index/inf_values.h"
#include "matcher/installed.h"
#include "platform/codepage.h"
#include "scan/registry.h"

#include <cfgmgr32.h>
#include <setupapi.h>

namespace tarnel {
namespace {

using unique_device_set = unique_any<HDEVINFO, SetupDiDestroyDeviceInfoList, INVALID_HANDLE_NUMBER>;

constexpr std::u16string_view CLASS_KEYS = uR"(SYSTEM\CurrentControlSet\Control\Class)";

constexpr struct {
  DWORD property;
  text_offset device::*field;
  std::u16string (registry_value::*reading)() const;
} TEXT_PROPERTIES[] = {
    {SPDRP_DEVICEDESC, &device::devicedesc, &registry_value::text},
    {SPDRP_HARDWAREID, &device::hwids, &registry_value::text_list},
    {SPDRP_COMPATIBLEIDS, &device::compatids, &registry_value::text_list},
    {SPDRP_DRIVER, &device::driverkey, &registry_value::text},
    {SPDRP_MFG, &device::mfg, &registry_value::text},
    {SPDRP_FRIENDLYNAME, &device::friendlyname, &registry_value::text},
};

constexpr struct {
  DWORD property;
  std::uint32_t device::*field;
} NUMBER_PROPERTIES[] = {
    {SPDRP_CAPABILITIES, &device::capabilities},
    {SPDRP_CONFIGFLAGS, &device::configflags},
};

constexpr struct {
  const char16_t* name;
  text_offset driver::*field;
} DRIVER_VALUES[] = {
    {u"DriverDesc", &driver::DriverDesc},
    {u"ProviderName", &driver::ProviderName},
    {u"DriverDate", &driver::DriverDate},
    {u"DriverVersion", &driver::DriverVersion},
    {u"MatchingDeviceId", &driver::MatchingDeviceId},
    {u"InfPath", &driver::InfPath},
    {u"InfSection", &driver::InfSection},
    {u"InfSectionExt", &driver::InfSectionExt},
};

// Nothing when the device has no such property, or it cannot be read.
std::optional<registry_value> read_device_property(HDEVINFO set, SP_DEVINFO_DATA& member,
                                                   DWORD property) {
  registry_value value;
  DWORD size = 0;
  const auto ask = [&](BYTE* buffer) -> DWORD {
    const BOOL done =
        SetupDiGetDeviceRegistryPropertyW(set, &member, property, &value.type, buffer, size, &size);
    return done ? ERROR_SUCCESS : GetLastError();
  };
  DWORD error = ask(nullptr);
  if (error == ERROR_INVALID_DATA) return std::nullopt;
  if (error == ERROR_INSUFFICIENT_BUFFER) {
    value.bytes.resize(size);
    error = ask(value.buffer());
  }
  if (error == ERROR_SUCCESS) return value;
  log_file("Property %d\n", property);
  print_error(error, u"read_device_property()");
  return std::nullopt;
}

std::u16string read_instance_id(HDEVINFO set, SP_DEVINFO_DATA& member) {
  DWORD length = 0;
  SetupDiGetDeviceInstanceIdW(set, &member, nullptr, 0, &length);
  return filled_text(length + 1, [&](wchar_t* buffer, DWORD capacity) {
    SetupDiGetDeviceInstanceIdW(set, &member, buffer, capacity, nullptr);
  });
}

void read_status(DEVINST node, device& found) {
  ULONG status = 0;
  ULONG problem = 0;
  found.cm_ret = CM_Get_DevNode_Status(&status, &problem, node, 0);
  found.cm_status = status;
  found.cm_problem = problem;
  if (found.cm_ret != CR_SUCCESS) log_file("Error %d with CM_Get_DevNode_Status()\n", found.cm_ret);
}

// The offset of the value's text in the state; 0 when there is no such value.
text_offset read_reg_val(HKEY key, state& machine, const char16_t* name) {
  const auto failed = [&](LSTATUS status, std::u16string_view label) {
    if (status == ERROR_SUCCESS) return false;
    log_file("Key %ws\n", name);
    print_error(status, label);
    return true;
  };
  registry_value value;
  const LSTATUS measured = measure_value(key, name, value);
  if (measured == ERROR_FILE_NOT_FOUND || failed(measured, u"RegQueryValueEx()")) return 0;
  if (failed(fill_value(key, name, value), u"read_reg_val()")) return 0;
  return state_addtext(machine, value.text());
}

// Adds the driver that a class key describes and returns its index, or NO_DRIVER.
std::int32_t scan_driver(state& machine, std::u16string_view class_key) {
  if (class_key.empty()) return NO_DRIVER;
  unique_key key;
  const LSTATUS status =
      open_key(HKEY_LOCAL_MACHINE, join_path(CLASS_KEYS, class_key), KEY_QUERY_VALUE, key);
  if (status != ERROR_SUCCESS) {
    if (status != ERROR_FILE_NOT_FOUND) print_error(status, u"RegOpenKeyEx()");
    return NO_DRIVER;
  }

  driver installed;
  for (const auto& [name, field] : DRIVER_VALUES) {
    installed.*field = read_reg_val(key.get(), machine, name);
  }
  parse_date(to_ansi(state_text(machine, installed.DriverDate)), installed.version);
  parse_version(to_ansi(state_text(machine, installed.DriverVersion)), installed.version);
  return heap_allocitem_i(machine.drivers, installed);
}

device scan_device(state& machine, HDEVINFO set, SP_DEVINFO_DATA& member) {
  device found;
  found.devinfo.setup_class = std::bit_cast<guid_bytes>(member.ClassGuid);
  found.devinfo.instance = member.DevInst;
  found.instanceid = state_addtext(machine, read_instance_id(set, member));
  for (const auto& [property, field, reading] : TEXT_PROPERTIES) {
    if (const auto value = read_device_property(set, member, property)) {
      found.*field = state_addtext(machine, (*value.*reading)());
    }
  }
  for (const auto& [property, field] : NUMBER_PROPERTIES) {
    if (const auto value = read_device_property(set, member, property)) {
      found.*field = value->number();
    }
  }
  read_status(member.DevInst, found);
  found.driver_index = scan_driver(machine, state_text(machine, found.driverkey));
  return found;
}

}  // namespace

void state_scandevices(state& machine) {
  const stopwatch timed{times.devicescan};
  const unique_device_set set{
      SetupDiGetClassDevsW(nullptr, nullptr, nullptr, DIGCF_PRESENT | DIGCF_ALLCLASSES)};
  if (!set) {
    print_error(GetLastError(), u"SetupDiGetClassDevs()");
    return;
  }

  SP_DEVINFO_DATA member{};
  member.cbSize = sizeof member;
  for (DWORD index = 0; SetupDiEnumDeviceInfo(set.get(), index, &member); ++index) {
    machine.devices.push_back(scan_device(machine, set.get(), member));
  }
  if (const DWORD error = GetLastError(); error != ERROR_NO_MORE_ITEMS) {
    print_error(error, u"SetupDiEnumDeviceInfo()");
  }
  state_analysedrivers(machine);
}

}  // namespace tarnel
