// A machine and its driver packs, put together in memory and matched.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/format.h"
#include "index/catalog.h"
#include "index/inf_parser.h"
#include "matcher/matcher.h"
#include "platform/codepage.h"

namespace tarnel {

// As it stands, it is signed for the sample machine and scores as a sample_installed does.
struct sample_driver {
  std::u16string pack = u"DP_A_1.7z";
  // Ends with a backslash. Drivers of one pack need different folders, since add() names their
  // files d.inf and d.cat each time.
  std::string folder = "drv\\";
  std::string ids = "PCI\\A";  // as on a model line
  // Month first: this is the 1st of May, as in the installed driver that add() makes.
  std::string date = "05/01/2012";
  std::string version = "1.0.0.0";
  std::string decorations = "NTamd64";  // the model line stands under the first
  std::string catalog_key = "CatalogFile";
  std::string signed_for = "2:6.1";
  // The score equals the `feature` of an installed sample, so neither is better by it.
  std::string install = "[Install.NT]\nFeatureScore=0xFF\n";
};

// The driver that a device already has, of which add() fills in the rest: the 1st of May, a plain
// CatalogFile and a feature score of 0xFF.
struct sample_installed {
  std::u16string id = u"PCI\\A";
  std::u16string provider = u"Acme";
  int year = 2012;
  std::int32_t rank = 0;
};

struct sample_device {
  std::u16string name = u"Device";  // also its instance ID
  std::vector<std::u16string> hwids = {u"PCI\\A"};
  std::vector<std::u16string> compatids = {};
  std::uint32_t problem = 0;
  // Without a value, add() makes no driver and leaves the device's driver_index at its default.
  std::optional<sample_installed> installed = std::nullopt;
};

// With decorations of "NTamd64,NTx86" the manufacturer line lists both, but the one models section
// is [Models.NTamd64]. Without a comma find() gives npos, and substr() takes the whole text.
inline std::string inf_text(const sample_driver& d) {
  return format_text(
      "[Version]\nDriverVer=%s,%s\n%s=d.cat\n[Manufacturer]\nAcme=Models,%s\n"
      "[Models.%s]\nSample driver=Install,%s\n%s",
      d.date, d.version, d.catalog_key, d.decorations,
      d.decorations.substr(0, d.decorations.find(',')), d.ids, d.install);
}

inline std::string catalog_bytes(std::string_view os_attribute) {
  // The name takes 12 bytes in UTF-16, of which the last, a zero, is cut off. Eight filler bytes
  // follow, so the value begins at the odd offset 19.
  return utf16_bytes(u"OSAttr").substr(0, 11) + std::string(8, '\1') +
         utf16_bytes(from_ansi(os_attribute));
}

// A desktop with 64-bit Windows 7, until a test says otherwise.
struct sample_bundle {
  sample_bundle() {
    machine.platform.major = 6;
    machine.platform.minor = 1;
    machine.architecture = 1;
    // Also gives add() a last pack to compare with when the first driver comes.
    packs.packs.emplace_back(u"drivers", UNPACKED_NAME);
  }

  sample_bundle(const std::vector<sample_device>& devices,
                const std::vector<sample_driver>& drivers)
      : sample_bundle() {
    for (const sample_device& each : devices) add(each);
    for (const sample_driver& each : drivers) add(each);
    match();
  }

  void add(const sample_device& sample) {
    // The reference holds because nothing below adds to `devices`; texts and drivers go to stores
    // of their own.
    device& added = machine.devices.emplace_back();
    added.devicedesc = added.instanceid = state_addtext(machine, sample.name);
    added.hwids = add_list(sample.hwids);
    added.compatids = add_list(sample.compatids);
    added.cm_problem = sample.problem;
    if (!sample.installed) return;
    added.driver_index = heap_allocitem_i(
        machine.drivers,
        driver{.ProviderName = state_addtext(machine, sample.installed->provider),
               .MatchingDeviceId = state_addtext(machine, sample.installed->id),
               .version = {.day = 1, .month = 5, .year = sample.installed->year, .parts = {}},
               .catflags = 1U << KEY_CATALOGFILE,
               .feature = 0xFF,
               .rank = sample.installed->rank});
  }

  // Drivers of one pack must be added one after another.
  void add(const sample_driver& sample) {
    // Looks at the last pack alone: adding to A, then B, then A again would make two packs named
    // A.
    if (packs.packs.back().name != sample.pack) packs.packs.emplace_back(u"drivers", sample.pack);
    const std::u16string folder = from_ansi(sample.folder);
    driverpack_indexinf(packs.packs.back(), folder, u"d.inf", inf_text(sample));
    driverpack_parsecat(packs.packs.back(), folder, u"d.cat", catalog_bytes(sample.signed_for));
  }

  // Once, when everything has been added.
  void match() {
    // The order matters: hashes are made of complete packs, then the candidates are gathered, and
    // sorted last.
    for (driverpack& pack : packs.packs) driverpack_genhashes(pack);
    matcher_populate(matches);
    matcher_sort(matches);
  }

  // Call it after match(). The index is not checked, and the span points into `matches`.
  std::span<hwidmatch> candidates(int device_index = 0) {
    return candidates_of(matches, matches.devicematches[device_index]);
  }

  state machine;
  collection packs;
  // Made while the machine and the packs are still empty, and match() passes it neither, so it
  // refers to these members instead of copying them. They must stand before it, and a copy of the
  // bundle would not get a matcher of its own contents.
  matcher matches{machine, packs, {}};

 private:
  text_offset add_list(const std::vector<std::u16string>& ids) {
    std::u16string list;
    for (const std::u16string& id : ids) list += id + u'\0';
    // Each ID brings its terminator: A and B become A, NUL, B, NUL. No IDs give offset 0 and add
    // no text.
    return ids.empty() ? 0 : state_addtext(machine, list);
  }
};

}  // namespace tarnel
