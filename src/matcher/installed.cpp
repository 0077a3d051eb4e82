#include "matcher/installed.h"

#include <algorithm>
#include <map>

#include "core/log.h"
#include "core/options.h"
#include "core/text.h"
#include "index/catalog.h"
#include "index/inf_parser.h"
#include "matcher/scores.h"
#include "platform/codepage.h"
#include "platform/files.h"

namespace tarnel {
namespace {

constexpr std::int32_t NO_POSITION = -1;

// What an installed .inf says about one matching ID.
struct infcache {
  std::uint32_t catflags = 0;
  std::int32_t feature = 0;
  std::int32_t position = NO_POSITION;
  text_offset catalog = 0;
};

std::u16string_view without_last(std::u16string_view text, std::u16string_view ending) {
  return text.substr(0, text.size() - std::min(text.size(), ending.size()));
}

// Windows keeps an installed .inf's catalog under the same name: oem12.inf has oem12.cat.
text_offset state_parsecat(state& machine, const driver& installed) {
  const std::u16string windir = state_text(machine, machine.windir);
  const std::u16string inf = state_text(machine, installed.InfPath);
  const std::optional<std::string> catalog =
      read_file(format_text(u"%wssystem32\\CatRoot\\{F750E6C3-38EE-11D1-85E5-00C04FC295EE}\\%wscat",
                            without_last(windir, u"inf\\"), without_last(inf, u"inf")),
                MAX_INDEXED_FILE_SIZE);
  const std::string attribute = catalog ? catalog_osattr(*catalog) : std::string();
  return attribute.empty() ? 0 : heap_memcpyz(machine.text, attribute);
}

// Windows' copy of one installed .inf: where its model lines stand in the pseudo pack.
struct installed_inf {
  bool exists = false;
  std::int32_t first_hwid = 0;
  std::int32_t end_hwid = 0;
  text_offset catalog = 0;
};

class installed_infs {
 public:
  explicit installed_infs(state& machine) : machine_(machine) {}

  infcache look_up(const driver& installed) {
    if (!installed.InfPath) return {};
    if (options.flags.has(FLAG_FAILSAFE)) return {.position = 0};

    const std::u16string name = state_text(machine_, installed.InfPath);
    const std::u16string key = name + state_text(machine_, installed.MatchingDeviceId);
    if (const auto known = cache_.find(key); known != cache_.end()) return known->second;

    const installed_inf& inf = read_inf(installed, name);
    if (!inf.exists) {
      log_err("ERROR: Not found '%ws'\n", windir_ + name);
      return {};
    }
    infcache found = find_model_lines(inf, installed);
    found.catalog = inf.catalog;
    return cache_[key] = found;
  }

 private:
  // Reads and parses each file once, whichever IDs its devices match by.
  const installed_inf& read_inf(const driver& installed, const std::u16string& name) {
    const auto [known, is_new] = infs_.try_emplace(uppercased(name));
    installed_inf& inf = known->second;
    if (!is_new) return inf;

    std::optional<std::string> text = read_file(windir_ + name, MAX_INDEXED_FILE_SIZE);
    if (!text) return inf;
    inf.exists = true;
    inf.first_hwid = pack_.hwids.count();
    if (!text->empty()) driverpack_indexinf(pack_, windir_, name, std::move(*text));
    inf.end_hwid = pack_.hwids.count();
    inf.catalog = state_parsecat(machine_, installed);
    return inf;
  }

  // Only the lines of the driver's own .inf count: another .inf may name the same ID. Of those, the
  // lines that name the install section Windows recorded, with or without its extension, count; a
  // line whose section is merely part of that name ("Lan" of "LanPlus.NT") counts only when none
  // names it.
  infcache find_model_lines(const installed_inf& inf, const driver& installed) const {
    const std::string id = to_ansi(state_text(machine_, installed.MatchingDeviceId));
    const std::string base = to_ansi(state_text(machine_, installed.InfSection));
    const std::string section = base + to_ansi(state_text(machine_, installed.InfSectionExt));
    std::optional<infcache> own;
    std::optional<infcache> contained;
    for (hwidmatch line{.pack = &pack_, .hwid_index = inf.first_hwid};
         line.hwid_index < inf.end_hwid; ++line.hwid_index) {
      if (!equals_nocase(hwidmatch_gethwid(line), id)) continue;
      const std::string_view written = hwidmatch_getinstallsection(line);
      if (equals_nocase(written, base) || equals_nocase(written, section)) {
        count_line(own, line);
      } else if (contains_nocase(section, written)) {
        count_line(contained, line);
      }
    }
    const std::optional<infcache>& found = own ? own : contained;
    if (!found) log_err("ERROR: not found '%s'\n", section);
    return found.value_or(infcache{});
  }

  // The best position of the lines counted so far, and the last line's feature and catalog flags.
  static void count_line(std::optional<infcache>& found, const hwidmatch& line) {
    const std::int32_t position = hwidmatch_getinfpos(line);
    found = {.catflags = calc_catflags(line),
             .feature = hwidmatch_getfeature(line),
             .position = found ? std::min(found->position, position) : position};
  }

  state& machine_;
  const std::u16string windir_ = state_text(machine_, machine_.windir);
  driverpack pack_{u"", u"windir.7z"};
  // By the file's name in upper case, as Windows compares names.
  std::map<std::u16string, installed_inf> infs_;
  std::map<std::u16string, infcache> cache_;
};

}  // namespace

void state_analysedrivers(state& machine) {
  installed_infs infs{machine};
  for (const device& device : machine.devices) {
    if (device.driver_index == NO_DRIVER) continue;
    driver& installed = machine.drivers[device.driver_index];
    const infcache inf = infs.look_up(installed);
    installed.catflags = inf.catflags;
    installed.feature = inf.feature;
    installed.catalog = inf.catalog;
    installed.rank = calc_rank(device_findhwid(device, installed, machine), inf.position);
  }
}

}  // namespace tarnel
