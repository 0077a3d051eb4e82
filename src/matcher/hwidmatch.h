// A device with its candidate drivers, and the texts of a candidate.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "index/driverpack.h"
#include "state/device.h"

namespace tarnel {

// A candidate's score against the installed driver's.
constexpr std::uint32_t STATUS_BETTER = 0x1;
constexpr std::uint32_t STATUS_SAME = 0x2;
constexpr std::uint32_t STATUS_WORSE = 0x4;
constexpr std::uint32_t STATUS_INVALID = 0x8;
// The device needs a driver; no comparison is made then.
constexpr std::uint32_t STATUS_MISSING = 0x10;
// A candidate's date against the installed driver's.
constexpr std::uint32_t STATUS_NEW = 0x20;
constexpr std::uint32_t STATUS_CURRENT = 0x40;
constexpr std::uint32_t STATUS_OLD = 0x80;
// The classes of a device without candidates.
constexpr std::uint32_t STATUS_NF_MISSING = 0x100;
constexpr std::uint32_t STATUS_NF_UNKNOWN = 0x200;
constexpr std::uint32_t STATUS_NF_STANDARD = 0x400;
// The candidate repeats one that stands before it.
constexpr std::uint32_t STATUS_DUP = 0x800;

enum validity : std::int32_t {
  ALTSECT_INVALID = 0,
  ALTSECT_VALID = 1,
  ALTSECT_SIGNED = 2,  // valid, with a catalog that names this very Windows version
};

struct devicematch {
  const tarnel::device* device = nullptr;
  const tarnel::driver* driver = nullptr;  // the installed one, if any
  std::int32_t first = 0;
  std::int32_t count = 0;
  std::uint32_t status = 0;  // a STATUS_NF_ class when count is 0
  // What every candidate is measured against.
  bool needs_driver = false;
  std::uint32_t driver_score = 0;
};

// The accessors need only the first two members, so {&pack, index} reads any ID of a pack.
struct hwidmatch {
  const driverpack* pack = nullptr;
  std::int32_t hwid_index = 0;
  const tarnel::devicematch* devicematch = nullptr;
  std::int32_t rank = 0;
  std::int32_t decorscore = 0;   // how closely the section's decoration fits; 0 is not at all
  std::int32_t markerscore = 0;  // how well the markers in the folder's name fit
  validity altsectscore = ALTSECT_INVALID;  // not a score: the candidate's validity
  std::uint32_t status = 0;
  std::uint32_t score = 0;  // lower is better
};

// Whether a candidate of this validity, whose section's decoration fits this well, is valid. The
// test list gives an item a validity of its own.
inline bool hwidmatch_isvalid(validity altsectscore, std::int32_t decorscore) {
  return altsectscore > ALTSECT_INVALID && decorscore > 0;
}

// The records behind a candidate, from its ID up to its file.
inline const HWID& hwid_of(const hwidmatch& match) {
  return match.pack->hwids[match.hwid_index];
}
inline const desc& desc_of(const hwidmatch& match) {
  return match.pack->descs[hwid_of(match).desc_index];
}
inline const manufacturer& manufacturer_of(const hwidmatch& match) {
  return match.pack->manufacturers[desc_of(match).manufacturer_index];
}
inline const inffile& inffile_of(const hwidmatch& match) {
  return match.pack->inffiles[manufacturer_of(match).inffile_index];
}

inline const std::u16string& hwidmatch_getdrpdir(const hwidmatch& match) {
  return match.pack->folder;
}
inline const std::u16string& hwidmatch_getdrpname(const hwidmatch& match) {
  return match.pack->name;
}
inline bool hwidmatch_isindexonly(const hwidmatch& match) {
  return match.pack->type == pack_type::index_only;
}

inline std::string_view hwidmatch_getinfpath(const hwidmatch& match) {
  return driverpack_text(*match.pack, inffile_of(match).folder);
}
inline std::string_view hwidmatch_getinffile(const hwidmatch& match) {
  return driverpack_text(*match.pack, inffile_of(match).name);
}
inline std::string_view hwidmatch_getinfstr(const hwidmatch& match, version_key key) {
  return driverpack_text(*match.pack, inffile_of(match).values[key]);
}
inline std::string_view hwidmatch_getcat(const hwidmatch& match, version_key key) {
  return driverpack_text(*match.pack, inffile_of(match).catalogs[key]);
}
inline const version& hwidmatch_getversion(const hwidmatch& match) {
  return inffile_of(match).version;
}
inline std::uint32_t hwidmatch_getinfcrc(const hwidmatch& match) {
  return inffile_of(match).checksum;
}

inline std::string_view hwidmatch_getmanufacturer(const hwidmatch& match) {
  return driverpack_text(*match.pack, manufacturer_of(match).name);
}
inline std::string hwidmatch_getsection(const hwidmatch& match) {
  return driverpack_getsection(*match.pack, manufacturer_of(match), desc_of(match).section_index);
}

inline std::string_view hwidmatch_getdesc(const hwidmatch& match) {
  return driverpack_text(*match.pack, desc_of(match).description);
}
inline std::string_view hwidmatch_getinstallsection(const hwidmatch& match) {
  return driverpack_text(*match.pack, desc_of(match).install);
}
inline std::string_view hwidmatch_getinstallsectionext(const hwidmatch& match) {
  return driverpack_text(*match.pack, desc_of(match).install_resolved);
}
inline std::uint8_t hwidmatch_getfeature(const hwidmatch& match) {
  return static_cast<std::uint8_t>(desc_of(match).feature);
}

inline std::int16_t hwidmatch_getinfpos(const hwidmatch& match) {
  return hwid_of(match).position;
}
inline std::string_view hwidmatch_gethwid(const hwidmatch& match) {
  return driverpack_text(*match.pack, hwid_of(match).id);
}

}  // namespace tarnel
