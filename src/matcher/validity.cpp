/*
 * Decides whether a candidate driver suits a machine and how it stands against the installed one.
 * calc_altsectscore runs the candidate through a chain of rules on its section, folder, version
 * and markers, and asks about the catalog only once these pass. hwidmatch_calcstatus then joins
 * that stored verdict with the comparison of date and score into status bits. Devices without
 * candidates get their class from device_notfoundclass instead. The functions only read their
 * arguments, so the caller has to store each result before the next step needs it.
 */
#include "matcher/validity.h"

#include <algorithm>
#include <tuple>

#include "core/format.h"
#include "core/text.h"
#include "matcher/scores.h"

namespace tarnel {
namespace {

// What Windows' standard VGA driver is installed for: such a device works, but wants its own.
constexpr std::u16string_view STANDARD_VGA_ID = u"PCI\\CC_0300";

// Folders whose drivers declare IDs that other chips share, and the devices they are really for.
struct folder_rule {
  // Matched against a lowered path, so it must be written in lower case. Unused places in `ids`
  // are empty, and device_hasid never accepts an empty ID.
  std::string_view folder;
  std::array<std::u16string_view, 4> ids;
};

constexpr folder_rule FOLDER_RULES[] = {
    {"intel_2nd\\", {u"IUSB3\\ROOT_HUB30&VID_8086&PID_1E31"}},
    {"intel_4th\\",
     {u"IUSB3\\ROOT_HUB30&VID_8086&PID_8C31", u"IUSB3\\ROOT_HUB30&VID_8086&PID_9C31",
      u"IUSB3\\ROOT_HUB30&VID_8086&PID_0F35", u"pnp0a08"}},
};

// Sections that are known to be wrong for a device: its first hardware ID holds `id` and the
// candidate's section text holds `section`, both in any case.
struct section_rule {
  std::u16string_view id;
  std::string_view section;
};

constexpr section_rule SECTION_RULES[] = {
    {u"VEN_168C&DEV_002B&SUBSYS_30A117AA", "Realtek"},
};

// The closing backslash makes "_nb\\" match only where a folder's name ends in "_nb".
constexpr std::string_view NOTEBOOK_FOLDERS[] = {"_nb\\", "touchpad_mouse\\"};
// In these the first number of a driver's version names the Windows that it is for.
constexpr std::string_view VERSIONED_FOLDERS[] = {"matchver\\", "l\\realtek\\", "l\\r\\"};
constexpr std::string_view MARKED_FOLDER = "matchmarker\\";

// The candidate's folder in lower case, as the rules above are written.
std::string folder_of(const hwidmatch& match) {
  return lowercased(hwidmatch_getinfpath(match));
}

bool contains_any(std::string_view folder, std::span<const std::string_view> parts) {
  return std::ranges::any_of(parts, [&](std::string_view part) { return contains(folder, part); });
}

// Looks at the device's first hardware ID only.
bool device_hasid(const hwidmatch& match, const state& machine, std::u16string_view part) {
  return !part.empty() &&
         contains_nocase(state_text(machine, match.devicematch->device->hwids), part);
}

// Windows reads only the best-fitting models section of a manufacturer.
bool has_better_decoration(const hwidmatch& match, const state& machine) {
  // Only a strictly higher score disqualifies. An undecorated section (score 1) loses to a sibling
  // whose fitting decoration scores more, but not to one that is meant for another Windows and
  // scores 0.
  const manufacturer& maker = manufacturer_of(match);
  for (int n = 0; n < maker.section_count; ++n) {
    if (n == desc_of(match).section_index) continue;
    const std::string section = driverpack_getsection(*match.pack, maker, n);
    if (calc_decorscore(section, machine) > match.decorscore) return true;
  }
  return false;
}

// A rule binds only the folders it names: under "intel_4th\\" the device must hold one of the four
// IDs, while a path that no rule mentions passes.
bool passes_folder_rules(const hwidmatch& match, std::string_view folder, const state& machine) {
  const auto has_id = [&](std::u16string_view id) { return device_hasid(match, machine, id); };
  return std::ranges::all_of(FOLDER_RULES, [&](const folder_rule& rule) {
    return !contains(folder, rule.folder) || std::ranges::any_of(rule.ids, has_id);
  });
}

// Version 7.x passes on Windows 6.1 only, and 8.x on 6.2 and later 6.x releases. A first number
// outside 5 to 8 sets no condition.
bool hwidmatch_vermatchesos(const hwidmatch& match, const state& machine) {
  const std::uint32_t major = machine.platform.major;
  const std::uint32_t minor = machine.platform.minor;
  switch (hwidmatch_getversion(match).parts[0]) {
    case 5: return major == 5;
    case 6: return major == 6 && minor == 0;
    case 7: return major == 6 && minor == 1;
    case 8: return major == 6 && minor >= 2;
    default: return true;
  }
}

bool hwidmatch_idandsection(const hwidmatch& match, const state& machine, std::u16string_view id,
                            std::string_view section) {
  return device_hasid(match, machine, id) && contains_nocase(hwidmatch_getsection(match), section);
}

bool passes_section_rules(const hwidmatch& match, const state& machine) {
  return std::ranges::none_of(SECTION_RULES, [&](const section_rule& rule) {
    return hwidmatch_idandsection(match, machine, rule.id, rule.section);
  });
}

// Every rule must hold. The marker score is consulted only under MARKED_FOLDER, where a path
// without any marker scores 0 and so fails.
bool is_valid(const hwidmatch& match, const matcher& matches) {
  const state& machine = matches.state;
  const std::string folder = folder_of(match);
  return !has_better_decoration(match, machine) && hwidmatch_notebookok(match, matches) &&
         passes_folder_rules(match, folder, machine) &&
         (!contains_any(folder, VERSIONED_FOLDERS) || hwidmatch_vermatchesos(match, machine)) &&
         passes_section_rules(match, machine) &&
         (!contains(folder, MARKED_FOLDER) || markers_fit(match.markerscore));
}

// Yields one bit for the date and one for the score. If the installed driver is from 2012, the
// candidate from 2013 and their scores are equal, the result is STATUS_NEW | STATUS_SAME. With
// nothing installed there is no date to compare, and STATUS_BETTER stands alone.
std::uint32_t compare_with_installed(const hwidmatch& match, const match_rules& rules) {
  const driver* installed = match.devicematch->driver;
  if (!installed) return STATUS_BETTER;
  const auto date = cmpdate(installed->version, hwidmatch_getversion(match), rules);
  const auto score = match.score <=> match.devicematch->driver_score;
  const std::uint32_t by_date = is_lt(date) ? STATUS_NEW : STATUS_OLD;
  // A lower score is the better one, hence "less" means STATUS_BETTER.
  const std::uint32_t by_score = is_lt(score) ? STATUS_BETTER : STATUS_WORSE;
  return (is_eq(date) ? STATUS_CURRENT : by_date) | (is_eq(score) ? STATUS_SAME : by_score);
}

}  // namespace

validity calc_altsectscore(const hwidmatch& match, const matcher& matches) {
  if (!is_valid(match, matches)) return ALTSECT_INVALID;
  return hwidmatch_isvalidcat(match, matches.state) ? ALTSECT_SIGNED : ALTSECT_VALID;
}

// Folders outside NOTEBOOK_FOLDERS pass on any machine. Inside them the machine must be a laptop
// and the path must hold its marker: "Asus_nb" accepts a path with "asus_nb\\" and refuses one
// with "dell_nb\\". An empty marker refuses them all.
bool hwidmatch_notebookok(const hwidmatch& match, const matcher& matches) {
  const std::string folder = folder_of(match);
  if (!contains_any(folder, NOTEBOOK_FOLDERS)) return true;
  return matches.state.islaptop && !matches.marker.empty() &&
         contains_nocase(folder, matches.marker);
}

// Goes from the most specific key to the plain one and stops at the first that has a catalog, so
// the order of the list is the order of preference.
version_key hwidmatch_catindex(const hwidmatch& match, const state& machine) {
  for (const version_key key :
       {KEY_CATALOGFILE_NTAMD64, KEY_CATALOGFILE_NTX86, KEY_CATALOGFILE_NT, KEY_CATALOGFILE}) {
    const bool applies = key != KEY_CATALOGFILE_NTAMD64 || state_is64bit(machine);
    if (applies && !hwidmatch_getcat(match, key).empty()) return key;
  }
  return version_key{};
}

// Searches the catalog's text for the version, such as "2:6.1" on Windows 6.1; the text may hold
// other versions beside it.
bool hwidmatch_isvalidcat(const hwidmatch& match, const state& machine) {
  return contains(hwidmatch_getcat(match, hwidmatch_catindex(match, machine)),
                  format_text("2:%d.%d", machine.platform.major, machine.platform.minor));
}

bool device_ismissing(const devicematch& match, const state& machine) {
  const device& device = *match.device;
  // Has to come before the next test, which would take a disabled device for one with a problem.
  if (device.cm_problem == PROBLEM_DISABLED) return false;
  if (device.cm_problem != 0 && device.hwids) return true;
  // A working device still counts as missing its driver while it runs on the standard VGA one.
  return match.driver &&
         equals_nocase(state_text(machine, match.driver->MatchingDeviceId), STANDARD_VGA_ID);
}

// STATUS_MISSING is returned alone: for a device that needs a driver neither the comparison nor
// STATUS_INVALID is added.
std::uint32_t hwidmatch_calcstatus(const hwidmatch& match, const match_rules& rules) {
  if (match.devicematch->needs_driver) return STATUS_MISSING;
  return compare_with_installed(match, rules) |
         (match.altsectscore == ALTSECT_INVALID ? STATUS_INVALID : 0);
}

std::uint32_t device_notfoundclass(const devicematch& device, const state& machine) {
  if (device.needs_driver) return STATUS_NF_MISSING;
  if (!device.driver) {
    // True for any nonzero problem code of a device that has hardware IDs, not just for
    // PROBLEM_DISABLED.
    const bool is_disabled = device.device->cm_problem != 0 && device.device->hwids;
    return is_disabled ? STATUS_NF_MISSING : STATUS_NF_STANDARD;
  }
  const std::u16string provider = state_text(machine, device.driver->ProviderName);
  // The second spelling is the provider's name in Russian. Both are compared exactly, case
  // included.
  if (provider == u"Microsoft" || provider == u"Майкрософт") return STATUS_NF_STANDARD;
  return device.driver->MatchingDeviceId ? STATUS_NF_UNKNOWN : STATUS_NF_STANDARD;
}

// Compares year, then month, then day. Only `b` is checked for a missing date, so the order of
// arguments matters: compare_with_installed passes the candidate as `b`, and one without a date
// then counts as STATUS_CURRENT.
std::strong_ordering cmpdate(const version& a, const version& b, const match_rules& rules) {
  if (!has_date(b) && rules.missing_compares_equal) return std::strong_ordering::equal;
  return std::tie(a.year, a.month, a.day) <=> std::tie(b.year, b.month, b.day);
}

// The parts are compared as numbers from the left, so 8.10 is higher than 8.9.
std::strong_ordering cmpversion(const version& a, const version& b, const match_rules& rules) {
  if (!has_number(b) && rules.missing_compares_equal) return std::strong_ordering::equal;
  return a.parts <=> b.parts;
}

}  // namespace tarnel
