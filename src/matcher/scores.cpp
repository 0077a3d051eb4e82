/*
 * Turns what is known of a driver and a machine into numbers that can be compared. A rank from
 * calc_rank, catalog bits from calc_catflags and a feature number meet in calc_score, which
 * driver_calcscore feeds from the installed driver's stored values. Separate from that score,
 * where lower wins, calc_decorscore and calc_markerscore grade how well a models section and a
 * folder path suit this Windows, and there higher is better. matcher_calcmarker picks the folder
 * marker of the machine's maker. Nothing is kept between calls; the tables are constant.
 */
#include "matcher/scores.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/log.h"
#include "core/text.h"
#include "index/decorations.h"

namespace tarnel {
namespace {

// calc_rank adds these up, so an ID's list, its index there and its place on the model line all
// push the rank the same way: a larger sum is a worse match.
constexpr std::int32_t RANK_LATER_ON_LINE = 0x1000;
constexpr std::int32_t RANK_COMPATIBLE_ID = 0x2000;
constexpr std::int32_t RANK_PER_POSITION = 0x100;

constexpr std::uint32_t FIRST_VISTA_MAJOR = 6;
// Vista's score has the feature above the rank, and the penalties of XP's above both.
constexpr int VISTA_SHIFT = 16;
// The larger penalty goes to an unsigned driver without an NT section, so it loses to an equally
// ranked unsigned one that has such a section.
constexpr std::uint32_t PENALTY_UNSIGNED_NT = 0x8000;
constexpr std::uint32_t PENALTY_UNSIGNED = 0xC000;

// One bit for each key. calc_catflags sets them and calc_sigscore tests them, so both must build
// them here; a key has to stay below 32 to fit the word.
constexpr std::uint32_t catflag(version_key key) {
  return 1U << key;
}
constexpr std::uint32_t CATALOGS_ANY_WIDTH = catflag(KEY_CATALOGFILE) | catflag(KEY_CATALOGFILE_NT);
constexpr std::uint32_t CATALOGS_32 = CATALOGS_ANY_WIDTH | catflag(KEY_CATALOGFILE_NTX86);
// The x86 catalog is absent here as the 64-bit ones are from CATALOGS_32: on 64-bit Windows a
// driver whose one catalog is under KEY_CATALOGFILE_NTX86 is scored as unsigned.
constexpr std::uint32_t CATALOGS_64 =
    CATALOGS_ANY_WIDTH | catflag(KEY_CATALOGFILE_NTIA64) | catflag(KEY_CATALOGFILE_NTAMD64);

// Above the 0 of a decoration that does not fit, so an undecorated section stays usable on every
// Windows.
constexpr std::int32_t DECORSCORE_UNDECORATED = 1;

// Below every real value, so std::max in calc_markerscore lets a marker that does name a version
// or width override one that does not.
constexpr int ANY = -1;
constexpr int X86 = 0;
constexpr int X64 = 1;

struct path_marker {
  std::string_view pattern;
  int major;
  int minor;
  int arch;
};

// Patterns are in lower case because the path is lowered before the search. A closing backslash
// ties a pattern to the end of a folder name: "all8\\" does not match inside "all81\\" or
// "all8x86\\".
constexpr path_marker PATH_MARKERS[] = {
    {"5x86", 5, 1, X86},       {"6x86", 6, 0, X86},       {"7x86", 6, 1, X86},
    {"8x86", 6, 2, X86},       {"81x86", 6, 3, X86},      {"9x86", 6, 4, X86},
    {"10x86", 10, 0, X86},     {"5x64", 5, 2, X64},       {"6x64", 6, 0, X64},
    {"7x64", 6, 1, X64},       {"8x64", 6, 2, X64},       {"81x64", 6, 3, X64},
    {"9x64", 6, 4, X64},       {"10x64", 10, 0, X64},     {"allnt", 4, 0, ANY},
    {"allxp", 5, 0, ANY},      {"all6", 6, 0, ANY},       {"all7", 6, 1, ANY},
    {"all8\\", 6, 2, ANY},     {"all81", 6, 3, ANY},      {"all9", 6, 4, ANY},
    {"all10", 10, 0, ANY},     {"allx86", ANY, ANY, X86}, {"allx64", ANY, ANY, X64},
    {"all8x86", 6, 2, X86},    {"all8x64", 6, 2, X64},    {"ntx86", ANY, ANY, X86},
    {"ntx64", ANY, ANY, X64},  {"x86\\", ANY, ANY, X86},  {"x64\\", ANY, ANY, X64},
    {"winall", ANY, ANY, ANY},
};

// A fit scores more than no marker at all, and both set the bit that markers_fit looks at.
constexpr std::int32_t MARKER_FOUND = 1;
constexpr std::int32_t MARKER_ANY_OS = 2;
constexpr std::int32_t MARKER_ANY_ARCH = 4;
constexpr std::int32_t MARKER_OS_FITS = 8 | MARKER_ANY_OS;
constexpr std::int32_t MARKER_ARCH_FITS = 16 | MARKER_ANY_ARCH;

struct maker_marker {
  std::string_view name;
  std::array<std::u16string_view, 6> words;  // any of which in a board maker's name chooses it
};

constexpr maker_marker MAKER_MARKERS[] = {
    {"Acer", {u"acer", u"emachines", u"packard", u"bell", u"gateway", u"aspire"}},
    {"Apple", {u"apple"}},
    {"Asus", {u"asus"}},
    {"OEM", {u"clevo", u"eurocom", u"sager", u"iru", u"viewsonic", u"viewbook"}},
    {"Dell", {u"dell", u"alienware", u"arima", u"jetway", u"gericom"}},
    {"Fujitsu", {u"fujitsu", u"sieme"}},
    {"OEM", {u"ecs", u"elitegroup", u"roverbook", u"rover", u"shuttle"}},
    {"HP", {u"hp", u"hewle", u"compaq"}},
    {"OEM", {u"intel", u"wistron"}},
    {"Lenovo", {u"lenovo", u"compal", u"ibm"}},
    {"LG", {u"lg"}},
    {"OEM", {u"mitac", u"mtc", u"depo", u"getac"}},
    {"MSI", {u"msi", u"micro-star"}},
    {"Panasonic", {u"panasonic", u"matsushita"}},
    {"OEM", {u"quanta", u"prolink", u"nec", u"k-systems", u"benq", u"vizio"}},
    {"OEM", {u"pegatron", u"medion"}},
    {"Samsung", {u"samsung"}},
    {"Gigabyte", {u"gigabyte"}},
    {"Sony", {u"sony", u"vaio"}},
    {"Toshiba", {u"toshiba"}},
    {"OEM", {u"twinhead", u"durabook"}},
};

// One catalog that counts for the machine's width is enough for no penalty at all.
std::uint32_t calc_sigscore(const score_parts& parts, const state& machine) {
  if (parts.catflags & (state_is64bit(machine) ? CATALOGS_64 : CATALOGS_32)) return 0;
  return parts.has_nt_section ? PENALTY_UNSIGNED_NT : PENALTY_UNSIGNED;
}

// Zero-based place of the first entry equal to `id` in any case, or -1 when the list lacks it.
std::int32_t multisz_indexof(const state& machine, text_offset list, std::u16string_view id) {
  const std::vector<std::u16string> ids = state_textlist(machine, list);
  const auto found = std::ranges::find_if(ids, [&](auto& each) { return equals_nocase(each, id); });
  return found == ids.end() ? -1 : static_cast<std::int32_t>(found - ids.begin());
}

bool fits_width(decoration_arch arch, const state& machine) {
  return arch == decoration_arch::any ||
         arch == (state_is64bit(machine) ? decoration_arch::amd64 : decoration_arch::x86);
}

}  // namespace

// A first hardware ID that stands first on its line gives 0. The second compatible ID (index 1) at
// position 2 gives 0x2001 + 0x1000 + 0x200 = 0x3201.
std::int32_t calc_rank(id_place place, std::int32_t position) {
  const std::int32_t in_list = place.index + (place.is_hardware_id ? 0 : RANK_COMPATIBLE_ID);
  return position == 0 ? in_list : in_list + RANK_LATER_ON_LINE + RANK_PER_POSITION * position;
}

std::uint32_t calc_catflags(const hwidmatch& match) {
  std::uint32_t flags = 0;
  for (const version_key key : {KEY_CATALOGFILE, KEY_CATALOGFILE_NT, KEY_CATALOGFILE_NTX86,
                                KEY_CATALOGFILE_NTIA64, KEY_CATALOGFILE_NTAMD64}) {
    if (!hwidmatch_getinfstr(match, key).empty()) flags |= catflag(key);
  }
  return flags;
}

// With a feature of 0xFF, a rank of 1 and the NT penalty, Vista and later give ((0x8000 + 0xFF) <<
// 16) + 1 = 0x80FF0001. Older Windows ignores the feature and gives 0x8001. Scores are therefore
// comparable only when made for the same machine and rules.
std::uint32_t calc_score(const score_parts& parts, const state& machine, const match_rules& rules) {
  const std::uint32_t penalty = calc_sigscore(parts, machine);
  const std::uint32_t rank = parts.rank;
  if (machine.platform.major < FIRST_VISTA_MAJOR) return penalty + rank;
  const std::uint32_t feature = rules.counts_feature_score ? parts.feature : 0;
  return ((penalty + feature) << VISTA_SHIFT) + rank;
}

// The registry-style section extension stands in for the section itself: ".nt" anywhere in it, in
// any case, counts as an NT section.
std::uint32_t driver_calcscore(const driver& installed, const state& machine,
                               const match_rules& rules) {
  const std::u16string extension = state_text(machine, installed.InfSectionExt);
  return calc_score({.catflags = installed.catflags,
                     .feature = installed.feature,
                     .rank = installed.rank,
                     .has_nt_section = contains_nocase(extension, u".nt")},
                    machine, rules);
}

id_place device_findhwid(const device& device, const driver& installed, const state& machine) {
  const std::u16string id = state_text(machine, installed.MatchingDeviceId);
  const std::int32_t index = multisz_indexof(machine, device.hwids, id);
  // Without a compatible list a miss still says is_hardware_id, so callers must look at the index
  // before they trust the flag.
  if (index >= 0 || !device.compatids) return {.is_hardware_id = true, .index = index};
  return {.is_hardware_id = false, .index = multisz_indexof(machine, device.compatids, id)};
}

// A decorated section counts only if Windows is at least as new as its min_os and the width
// agrees; then the table row supplies the score.
std::int32_t calc_decorscore(std::string_view section, const state& machine) {
  const int row = calc_decor(section);
  if (row < 0) return DECORSCORE_UNDECORATED;
  const decoration& decor = DECORATIONS[row];
  return state_osnumber(machine) >= decor.min_os && fits_width(decor.arch, machine) ? decor.score
                                                                                    : 0;
}

// For a folder holding "7x64\\", 64-bit Windows 6.1 scores 1 + 10 + 20 = 31. On 32-bit 6.1 the
// width adds nothing, which leaves 11, and markers_fit refuses it. "winall" gives 1 + 2 + 4 = 7 on
// every machine, which fits but ranks below an exact hit.
std::int32_t calc_markerscore(const state& machine, std::string_view folder) {
  const std::string path = lowercased(folder);
  std::int32_t score = 0;
  path_marker highest{{}, ANY, ANY, ANY};
  for (const path_marker& marker : PATH_MARKERS) {
    // The search goes on after a hit, since one path can hold several markers, such as a version
    // in one folder and a width in another.
    if (!contains(path, marker.pattern)) continue;
    score = MARKER_FOUND;
    highest.major = std::max(highest.major, marker.major);
    highest.minor = std::max(highest.minor, marker.minor);
    highest.arch = std::max(highest.arch, marker.arch);
  }
  if (score == 0) return score;

  if (highest.major == ANY) {
    score += MARKER_ANY_OS;
  } else if (std::cmp_greater_equal(machine.platform.major, highest.major) &&
             std::cmp_greater_equal(machine.platform.minor, highest.minor)) {
    score += MARKER_OS_FITS;
  }
  if (highest.arch == ANY) {
    score += MARKER_ANY_ARCH;
  } else if (highest.arch == (state_is64bit(machine) ? X64 : X86)) {
    score += MARKER_ARCH_FITS;
  }
  return score;
}

// Asks for all three low bits: 31 and 7 pass, 11 lacks the bit for the width, and 0 means that no
// marker was found.
bool markers_fit(std::int32_t markerscore) {
  constexpr std::int32_t ALL = MARKER_FOUND | MARKER_ANY_OS | MARKER_ANY_ARCH;
  return (markerscore & ALL) == ALL;
}

std::string matcher_calcmarker(const state& machine) {
  const std::u16string maker = state_getmanuf(machine);
  if (maker.empty()) return {};
  // Stays when a maker is named but no word of the table occurs in it.
  std::string marker = "OEM_nb";
  for (const maker_marker& row : MAKER_MARKERS) {
    for (const std::u16string_view word : row.words) {
      // Rows with fewer than six words are filled up with empty ones, which must not count as a
      // hit.
      if (word.empty() || !contains_nocase(maker, word)) continue;
      // No break follows, so when several rows match, the last one in the table wins; reordering
      // the rows can change the result.
      marker = format_text("%s_nb", row.name);
      log_con("Matched marker: '%s'(%ws)\n", marker, word);
    }
  }
  log_con("Marker: '%s'\n", marker);
  return marker;
}

}  // namespace tarnel
