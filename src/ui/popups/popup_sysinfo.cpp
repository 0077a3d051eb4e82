// The popup's page about the machine.

#include <utility>

#include "core/format.h"
#include "ui/popups/popup_pages.h"
#include "ui/popups/textout.h"

namespace tarnel {
namespace {

// battery_flags goes through this from top to bottom, so the order here is the order of the names
// when several bits are set.
constexpr std::pair<std::uint8_t, string_id> BATTERY_FLAGS[] = {
    {battery_status::HIGH, STR_SYSINF_HIGH},
    {battery_status::LOW, STR_SYSINF_LOW},
    {battery_status::CRITICAL, STR_SYSINF_CRITICAL},
    {battery_status::CHARGING, STR_SYSINF_CHARGING},
    {battery_status::NO_BATTERY, STR_SYSINF_NOBATTERY},
};

constexpr std::uint32_t SECONDS_PER_MINUTE = 60;

void detail(textdata& out, string_id label, std::u16string_view value) {
  textout_pair(out, label, value, POPUP_INDENT);
}

// Like the other sections, this starts at out.y and leaves it below its last line, so sections can
// be moved or dropped without adjusting positions.
void write_windows(textdata& out, const state& machine) {
  const os_version& os = machine.platform;
  textout_heading(out, STR_SYSINF_WINDOWS);
  detail(out, STR_SYSINF_VERSION,
         format_text(u"%s (%d.%d.%d)", get_winverstr(machine), os.major, os.minor, os.build));
  detail(out, STR_SYSINF_UPDATE, state_servicepack(machine));
  detail(out, STR_SYSINF_CPU_ARCH,
         lang_text(state_is64bit(machine) ? STR_SYSINF_64BIT : STR_SYSINF_32BIT));
  // The locale is shown in hexadecimal: 1033 appears as 409.
  detail(out, STR_SYSINF_LOCALE, format_text(u"%X", machine.locale));

  textout_heading(out, STR_SYSINF_ENVIRONMENT);
  detail(out, STR_SYSINF_WINDIR, state_text(machine, machine.windir));
  detail(out, STR_SYSINF_TEMP, state_text(machine, machine.temp));
}

void write_board(textdata& out, const state& machine) {
  textout_heading(out, STR_SYSINF_MOTHERBOARD);
  detail(out, STR_SYSINF_PRODUCT, state_getproduct(machine));
  detail(out, STR_SYSINF_MODEL, state_getmodel(machine));
  detail(out, STR_SYSINF_MANUF, state_getmanuf(machine));
  // The word comes from islaptop alone; the chassis number is added in brackets as it is stored.
  detail(
      out, STR_SYSINF_TYPE,
      format_text(u"%s[%d]", lang_text(machine.islaptop ? STR_SYSINF_LAPTOP : STR_SYSINF_DESKTOP),
                  machine.chassis));
}

string_id power_source(const battery_status& battery) {
  switch (battery.ac_line) {
    case battery_status::OFFLINE: return STR_SYSINF_OFFLINE;
    case battery_status::ONLINE: return STR_SYSINF_ONLINE;
    default: return STR_SYSINF_UNKNOWN;
  }
}

std::u16string battery_flags(const battery_status& battery) {
  // The unknown value is compared as a whole before any single bit is tested, since bits that it
  // shares with real flags would otherwise be listed as if they were set. When no listed bit is
  // set the result is empty, and the label stands alone.
  if (battery.flags == battery_status::UNKNOWN) return lang_text(STR_SYSINF_UNKNOWN);
  std::u16string text;
  for (const auto& [flag, name] : BATTERY_FLAGS) {
    if (battery.flags & flag) text += lang_text(name);
  }
  return text;
}

// An unknown time writes no line at all, so the page gets shorter. Other times are cut down to
// whole minutes: 5430 seconds give 90, and 5399 give 89.
void write_battery_time(textdata& out, string_id label, std::uint32_t seconds) {
  if (seconds == battery_status::UNKNOWN_TIME) return;
  detail(out, label,
         format_text(u"%d %s", seconds / SECONDS_PER_MINUTE, lang_text(STR_SYSINF_MINS)));
}

void write_battery(textdata& out, const battery_status& battery) {
  textout_heading(out, STR_SYSINF_BATTERY);
  detail(out, STR_SYSINF_AC_STATUS, lang_text(power_source(battery)));
  detail(out, STR_SYSINF_FLAGS, battery_flags(battery));
  // Here too the line is left out when the value is unknown, so that the marker is never shown as
  // a percentage.
  if (battery.percent != battery_status::UNKNOWN) {
    detail(out, STR_SYSINF_CHARGED, format_text(u"%d%%", battery.percent));
  }
  write_battery_time(out, STR_SYSINF_LIFETIME, battery.life_time);
  write_battery_time(out, STR_SYSINF_FULLLIFETIME, battery.full_life_time);
}

void write_monitors(textdata& out, const state& machine) {
  textout_heading(out, STR_SYSINF_MONITORS);
  const std::u16string cm = lang_text(STR_SYSINF_CM);
  // One line for each monitor, with the height before the width. The word for a wide screen is
  // replaced by an empty text on others, because the format needs an argument for its last %s
  // either way.
  for (const monitor_size size : state_monitors(machine)) {
    textout_line(out,
                 format_text(u"%d%s x %d%s (%.1f %s) %.3f %s", size.height, cm, size.width, cm,
                             diagonal_inches(size), lang_text(STR_SYSINF_INCH), aspect_ratio(size),
                             iswide(size) ? lang_text(STR_SYSINF_WIDE) : u""),
                 out.color, POPUP_INDENT);
  }
}

}  // namespace

// A single textdata goes through all sections and gathers their height and widest line, so the
// size can be taken only after the last line is written.
SIZE popup_sysinfo(HDC dc, const state& machine) {
  textdata out{dc};
  write_windows(out, machine);
  write_board(out, machine);
  write_battery(out, state_battery(machine));
  write_monitors(out, machine);
  textout_skip(out);
  textout_line(out, lang_text(STR_SYSINF_MISC), theme_color(POPUP_CMP_BETTER_COLOR), 0);
  return textout_size(out);
}

}  // namespace tarnel
