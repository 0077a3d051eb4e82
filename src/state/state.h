// One machine: its Windows, its hardware, its devices and their installed drivers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/heap.h"
#include "core/text_heap.h"
#include "state/device.h"

namespace tarnel {

// Windows' OSVERSIONINFOEXW.
struct os_version {
  std::uint32_t size;  // less than the record's when only the fields up to the text are known
  std::uint32_t major;
  std::uint32_t minor;
  std::uint32_t build;
  std::uint32_t platform_id;
  std::array<char16_t, 128> service_pack;  // may lack its terminator: use state_servicepack
  std::uint16_t service_pack_major;
  std::uint16_t service_pack_minor;
  std::uint16_t suite_mask;
  std::uint8_t product_type;
  std::uint8_t reserved;
};
static_assert(sizeof(os_version) == 284);

// Windows' SYSTEM_POWER_STATUS.
struct battery_status {
  static constexpr std::uint8_t OFFLINE = 0, ONLINE = 1;
  static constexpr std::uint8_t HIGH = 1, LOW = 2, CRITICAL = 4, CHARGING = 8, NO_BATTERY = 128;
  static constexpr std::uint8_t UNKNOWN = 255;
  static constexpr std::uint32_t UNKNOWN_TIME = 0xFFFFFFFF;

  std::uint8_t ac_line;
  std::uint8_t flags;
  std::uint8_t percent;
  std::uint8_t reserved;
  std::uint32_t life_time;  // seconds
  std::uint32_t full_life_time;
};
static_assert(sizeof(battery_status) == 12);

// In centimetres.
struct monitor_size {
  std::uint16_t height;
  std::uint16_t width;
};

double diagonal_inches(monitor_size monitor);
// Width over height; 0 for a monitor without height.
double aspect_ratio(monitor_size monitor);
bool iswide(monitor_size monitor);

// Stored in snapshots as it is.
struct state_head {
  os_version platform;
  std::uint32_t locale;
  std::int32_t architecture;  // 1 for 64-bit Windows
  text_offset manuf;          // of the motherboard, as are the next two
  text_offset model;
  text_offset product;
  text_offset monitors;  // a 16-bit count and that many monitor_size records
  text_offset battery;   // a battery_status
  text_offset windir;    // Windows' inf folder, with a closing backslash
  text_offset temp;
  text_offset cs_manuf;  // of the computer system
  text_offset cs_model;
  std::int32_t chassis;
  std::int32_t revision;
  std::array<std::uint8_t, 1700> reserved;
};
static_assert(sizeof(state_head) == 2036);

struct state : state_head {
  state();

  heap<device> devices{ID_STATE_DEVICES};
  heap<driver> drivers{ID_STATE_DRIVERS};
  text_heap text{ID_STATE_TEXT};
  bool islaptop = false;
  // Loaded from a snapshot file, whether it held a machine or not: not the machine the program runs
  // on.
  bool is_snapshot = false;
};

// Reading the text store. No offset, however wrong, makes these read outside it.
std::u16string state_text(const state& machine, text_offset offset);
std::vector<std::u16string> state_textlist(const state& machine, text_offset offset);
// Hands each member of a list to `each` in turn, through one buffer: state_textlist without a copy
// of every member. A view lasts until `each` returns.
void state_foreachtext(const state& machine, text_offset offset,
                       const std::function<void(std::u16string_view)>& each);
std::u16string state_servicepack(const state& machine);
battery_status state_battery(const state& machine);
std::vector<monitor_size> state_monitors(const state& machine);

// Filling the text store. A list is one text whose members each end in a zero character.
text_offset state_addtext(state& machine, std::u16string_view text);
void state_setbattery(state& machine, const battery_status& battery);
void state_setmonitors(state& machine, std::vector<monitor_size> monitors);

// Null when the device has no installed driver.
const driver* state_driver(const state& machine, const device& device);

// The hardware IDs, then the compatible IDs.
std::vector<std::u16string> device_ids(const state& machine, const device& device);

// The board's names, or the computer system's where the board has only a placeholder.
std::u16string state_getproduct(const state& machine);
std::u16string state_getmanuf(const state& machine);
std::u16string state_getmodel(const state& machine);

// Not a question, despite its name: decides `islaptop` and stores it in the state, once the
// devices and the system information are complete.
void state_islaptop(state& machine);

// Applies the emulation options.
void state_fakeosversion(state& machine);

struct windows_version {
  std::uint32_t number;  // major * 10 + minor
  std::u16string_view name;
};

constexpr windows_version WINDOWS_VERSIONS[] = {
    {50, u"Windows 2000"}, {51, u"Windows XP"},  {60, u"Windows Vista"}, {61, u"Windows 7"},
    {62, u"Windows 8"},    {63, u"Windows 8.1"}, {100, u"Windows 10"},
};

inline std::uint32_t state_osnumber(const state& machine) {
  return machine.platform.major * 10 + machine.platform.minor;
}

inline bool state_is64bit(const state& machine) {
  return machine.architecture != 0;
}

std::u16string_view get_winverstr(const state& machine);

}  // namespace tarnel
