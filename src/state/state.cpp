#include "state/state.h"

#include <algorithm>
#include <cmath>

#include "core/about.h"
#include "core/options.h"
#include "core/text.h"

namespace tarnel {
namespace {

constexpr std::size_t MAX_MONITORS = 2047;
constexpr double CM_PER_INCH = 2.54;
constexpr double WIDE_RATIO = 1.35;
constexpr int LARGEST_LAPTOP_INCHES = 18;

constexpr std::int32_t CHASSIS_DESKTOP = 3;
constexpr std::int32_t CHASSIS_NOTEBOOK = 10;

bool has_power_adapter(const state& machine) {
  return std::ranges::any_of(machine.devices, [&](const device& device) {
    return std::ranges::any_of(state_textlist(machine, device.hwids),
                               [](const auto& id) { return contains_nocase(id, u"*ACPI0003"); });
  });
}

// A laptop's own screen is the smallest that it has, and wide.
bool has_laptop_screen(const std::vector<monitor_size>& monitors) {
  constexpr int LARGER_THAN_ANY = 99;
  int smallest = LARGER_THAN_ANY;
  bool is_wide = false;
  for (const monitor_size monitor : monitors) {
    const int inches = static_cast<int>(diagonal_inches(monitor));
    if (inches > smallest) continue;
    is_wide = iswide(monitor) || (inches == smallest && is_wide);
    smallest = inches;
  }
  return is_wide && smallest <= LARGEST_LAPTOP_INCHES;
}

bool looks_like_laptop(const state& machine) {
  if (machine.chassis == CHASSIS_DESKTOP) return false;
  if (machine.chassis == CHASSIS_NOTEBOOK) return true;
  const bool has_battery = !(state_battery(machine).flags & battery_status::NO_BATTERY);
  if (!has_battery && !has_power_adapter(machine)) return false;
  const std::vector<monitor_size> monitors = state_monitors(machine);
  return monitors.empty() || has_laptop_screen(monitors);
}

// Offset 0 means that the state has no such block.
byte_reader block_reader(const state& machine, text_offset offset) {
  return byte_reader{offset ? machine.text.from(offset) : std::string_view()};
}

}  // namespace

double diagonal_inches(monitor_size monitor) {
  return std::hypot(monitor.height, monitor.width) / CM_PER_INCH;
}

double aspect_ratio(monitor_size monitor) {
  return monitor.height ? static_cast<double>(monitor.width) / monitor.height : 0;
}

bool iswide(monitor_size monitor) {
  return aspect_ratio(monitor) > WIDE_RATIO;
}

state::state() : state_head{} {
  revision = REVISION;
  state_addtext(*this, u"");
}

std::u16string state_text(const state& machine, text_offset offset) {
  return utf16_text(block_reader(machine, offset).rest());
}

std::vector<std::u16string> state_textlist(const state& machine, text_offset offset) {
  std::vector<std::u16string> list;
  state_foreachtext(machine, offset, [&](std::u16string_view text) { list.emplace_back(text); });
  return list;
}

void state_foreachtext(const state& machine, text_offset offset,
                       const std::function<void(std::u16string_view)>& each) {
  byte_reader reader = block_reader(machine, offset);
  std::u16string text;
  for (utf16_text(reader.rest(), text); !text.empty(); utf16_text(reader.rest(), text)) {
    each(text);
    if (!reader.take((text.size() + 1) * sizeof(char16_t))) break;
  }
}

std::u16string state_servicepack(const state& machine) {
  return utf16_text(bytes_of(machine.platform.service_pack));
}

battery_status state_battery(const state& machine) {
  return block_reader(machine, machine.battery).read<battery_status>().value_or(battery_status{});
}

std::vector<monitor_size> state_monitors(const state& machine) {
  std::vector<monitor_size> monitors;
  byte_reader reader = block_reader(machine, machine.monitors);
  for (int left = reader.read<std::uint16_t>().value_or(0); left > 0; --left) {
    if (const auto monitor = reader.read<monitor_size>()) monitors.push_back(*monitor);
  }
  return monitors;
}

text_offset state_addtext(state& machine, std::u16string_view text) {
  return heap_memcpy(machine.text, utf16_bytes(text));
}

void state_setbattery(state& machine, const battery_status& battery) {
  machine.battery = heap_memcpy(machine.text, bytes_of(battery));
}

void state_setmonitors(state& machine, std::vector<monitor_size> monitors) {
  monitors.resize(std::min(monitors.size(), MAX_MONITORS));
  const auto count = static_cast<std::uint16_t>(monitors.size());
  machine.monitors = heap_memcpy(machine.text, bytes_of(count));
  for (const monitor_size& monitor : monitors) heap_memcpy(machine.text, bytes_of(monitor));
}

const driver* state_driver(const state& machine, const device& device) {
  return device.driver_index < 0 ? nullptr : &machine.drivers[device.driver_index];
}

std::vector<std::u16string> device_ids(const state& machine, const device& device) {
  std::vector<std::u16string> ids = state_textlist(machine, device.hwids);
  std::ranges::move(state_textlist(machine, device.compatids), std::back_inserter(ids));
  return ids;
}

std::u16string state_getproduct(const state& machine) {
  const std::u16string product = state_text(machine, machine.product);
  return contains_nocase(product, u"Product") ? state_text(machine, machine.cs_model) : product;
}

std::u16string state_getmanuf(const state& machine) {
  const std::u16string manuf = state_text(machine, machine.manuf);
  return contains_nocase(manuf, u"Vendor") ? state_text(machine, machine.cs_manuf) : manuf;
}

std::u16string state_getmodel(const state& machine) {
  const std::u16string model = state_text(machine, machine.model);
  return model.empty() ? state_text(machine, machine.cs_model) : model;
}

void state_islaptop(state& machine) {
  machine.islaptop = looks_like_laptop(machine);
}

void state_fakeosversion(state& machine) {
  if (const int width = options.virtual_arch; width == 32 || width == 64) {
    machine.architecture = width == 64;
  }
  if (const int number = options.virtual_osver) {
    machine.platform.major = number / 10;
    machine.platform.minor = number % 10;
  }
}

std::u16string_view get_winverstr(const state& machine) {
  enum : std::uint32_t { XP = 51, SERVER_2003 = 52, TEN_PREVIEW = 64, TEN = 100 };
  std::uint32_t number = state_osnumber(machine);
  if (number == TEN_PREVIEW) number = TEN;
  if (number == SERVER_2003) {  // The 64-bit XP is built on the server's kernel.
    if (!state_is64bit(machine)) return u"Windows Server 2003";
    number = XP;
  }
  const auto* known = std::ranges::find(WINDOWS_VERSIONS, number, &windows_version::number);
  return known == std::end(WINDOWS_VERSIONS) ? u"Unknown OS" : known->name;
}

}  // namespace tarnel
