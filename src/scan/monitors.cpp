#include "scan/monitors.h"

#include <optional>

#include "core/path.h"
#include "scan/registry.h"
#include "state/edid.h"

namespace tarnel {
namespace {

constexpr std::u16string_view MONITORS_KEY = uR"(SYSTEM\CurrentControlSet\Enum\DISPLAY)";

// The monitors of the named adapter, or without a name the adapters.
std::vector<DISPLAY_DEVICEW> display_devices(const wchar_t* adapter) {
  std::vector<DISPLAY_DEVICEW> found;
  for (DWORD index = 0;; ++index) {
    DISPLAY_DEVICEW display{};
    display.cb = sizeof display;
    if (!EnumDisplayDevicesW(adapter, index, &display, 0)) return found;
    found.push_back(display);
  }
}

// The device ID of the adapter's active monitor, or else of its last one.
std::u16string active_monitor(const wchar_t* adapter) {
  constexpr DWORD IN_USE = DISPLAY_DEVICE_ACTIVE | DISPLAY_DEVICE_ATTACHED;
  std::u16string device_id;
  for (const DISPLAY_DEVICEW& monitor : display_devices(adapter)) {
    device_id = from_wide(monitor.DeviceID);
    if ((monitor.StateFlags & IN_USE) == IN_USE) break;
  }
  return device_id;
}

std::optional<monitor_size> monitor_getedid(const wchar_t* adapter) {
  const std::optional<monitor_identity> monitor = split_monitor_id(active_monitor(adapter));
  unique_key kind;
  if (!monitor || open_key(HKEY_LOCAL_MACHINE, join_path(MONITORS_KEY, monitor->id), KEY_READ,
                           kind) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // Windows remembers every monitor of this kind that was ever plugged in.
  for (const std::u16string& instance : subkey_names(kind.get())) {
    if (read_value(kind.get(), instance, u"Driver").text() != monitor->driver_key) continue;
    const registry_value edid =
        read_value(kind.get(), join_path(instance, u"Device Parameters"), u"EDID");
    if (const auto size = edid_size(edid.bytes, monitor->id)) return size;
  }
  return std::nullopt;
}

}  // namespace

std::vector<monitor_size> scan_monitors() {
  std::vector<monitor_size> monitors;
  for (const DISPLAY_DEVICEW& adapter : display_devices(nullptr)) {
    const std::optional<monitor_size> size = monitor_getedid(adapter.DeviceName);
    if (size && size->height != 0 && size->width != 0) monitors.push_back(*size);
  }
  return monitors;
}

}  // namespace tarnel
