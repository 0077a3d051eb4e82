/*
 * Feeds tables of made-up machines to the functions that judge a state: whether it is a laptop,
 * what its Windows is called, and which names of product and maker are shown. Each case builds a
 * new state, so nothing carries over but the options, which the fixture resets around each test.
 */
#include "state/state.h"

#include "support/fresh_options.h"

namespace tarnel {
namespace {

using machine_state = with_fresh_options;

TEST_F(machine_state, is_a_laptop_by_chassis_then_battery_then_screen) {
  // Height stands before width, in centimetres. The numbers in the names are diagonals in inches:
  // 19 by 34 gives about 39 cm, or 15 inches.
  constexpr monitor_size WIDE_15{19, 34}, SQUARE_15{24, 30}, WIDE_24{30, 53}, FLAT{0, 30};
  constexpr std::uint8_t NONE = battery_status::NO_BATTERY;
  // Chassis 3 and 10 settle the answer against what battery and screen suggest, and 0 leaves it to
  // them. The ID *acpi0003 outweighs a battery status of none. With a battery, no screen at all or
  // one small wide screen among several makes a laptop, in whatever order they come.
  const struct {
    int chassis;
    std::uint8_t battery;
    std::u16string hwid;
    std::vector<monitor_size> monitors;
    bool laptop;
  } cases[] = {
      {3, 0, u"", {WIDE_15}, false},
      {10, NONE, u"", {WIDE_24}, true},
      {0, NONE, u"", {WIDE_15}, false},
      {0, NONE, u"*acpi0003", {WIDE_15}, true},
      {0, 0, u"", {}, true},
      {0, 0, u"", {WIDE_24}, false},
      {0, 0, u"", {WIDE_24, WIDE_15}, true},
      {0, 0, u"", {SQUARE_15}, false},
      {0, 0, u"", {SQUARE_15, WIDE_15}, true},
      {0, 0, u"", {WIDE_15, SQUARE_15}, true},
      {0, 0, u"", {FLAT}, false},
  };
  for (const auto& each : cases) {
    state machine;
    machine.chassis = each.chassis;
    battery_status battery{};
    battery.flags = each.battery;
    state_setbattery(machine, battery);
    state_setmonitors(machine, each.monitors);
    // The length of 7 keeps the terminator after ACPI\X, which makes `hwid` the second ID of the
    // list: looking at the first alone would miss it.
    machine.devices.emplace_back().hwids =
        state_addtext(machine, std::u16string(u"ACPI\\X\0", 7) + each.hwid + u'\0');
    state_islaptop(machine);
    EXPECT_EQ(machine.islaptop, each.laptop) << "case " << &each - cases;
  }
}

TEST_F(machine_state, emulation_decides_the_version_name) {
  // The number is ten times the major version plus the minor one, so 52 is 5.2 and 100 is 10.0.
  // For 52 the width decides between two names.
  const std::tuple<int, int, std::u16string_view> cases[] = {
      {52, 32, u"Windows Server 2003"}, {52, 64, u"Windows XP"}, {63, 32, u"Windows 8.1"},
      {64, 64, u"Windows 10"},          {100, 0, u"Windows 10"}, {40, 0, u"Unknown OS"},
  };
  for (const auto& [number, width, name] : cases) {
    options.virtual_osver = number;
    options.virtual_arch = width;
    state machine;
    state_fakeosversion(machine);
    EXPECT_EQ(std::u16string(get_winverstr(machine)), name) << number;
  }
}

TEST_F(machine_state, placeholder_board_names_yield_to_the_computer_s) {
  state machine;
  machine.product = state_addtext(machine, u"Base Board PRODUCT Name");
  machine.manuf = state_addtext(machine, u"Board vendor");
  machine.cs_model = state_addtext(machine, u"M1");
  machine.cs_manuf = state_addtext(machine, u"Acme");
  EXPECT_EQ(state_getproduct(machine), u"M1");
  EXPECT_EQ(state_getmodel(machine), u"M1");
  // The maker is taken from the computer along with the model, though the board has one of its
  // own.
  EXPECT_EQ(state_getmanuf(machine), u"Acme");
}

}  // namespace
}  // namespace tarnel
