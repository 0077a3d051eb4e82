// One driver pack: what its .inf files declare, and the hash of their hardware IDs. The records
// are stored in index files as they are.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/hash.h"
#include "core/heap.h"
#include "core/text_heap.h"
#include "state/version.h"

namespace tarnel {

// The [Version] keys that are kept, in the order of inffile::values.
enum version_key : int {
  KEY_CLASSGUID,
  KEY_CLASS,
  KEY_PROVIDER,
  KEY_CATALOGFILE,
  KEY_CATALOGFILE_NT,
  KEY_CATALOGFILE_NTX86,
  KEY_CATALOGFILE_NTIA64,
  KEY_CATALOGFILE_NTAMD64,
  KEY_DRIVERVER,
  KEY_DRIVERPACKAGEDISPLAYNAME,
  KEY_DRIVERPACKAGETYPE,
  VERSION_KEY_COUNT,
};

constexpr std::array<std::string_view, VERSION_KEY_COUNT> version_keys = {
    "classguid",          "class",
    "provider",           "catalogfile",
    "catalogfile.nt",     "catalogfile.ntx86",
    "catalogfile.ntia64", "catalogfile.ntamd64",
    "driverver",          "driverpackagedisplayname",
    "driverpackagetype",
};

struct inffile {
  text_offset folder;  // inside the pack; ends in a backslash unless it is empty
  text_offset name;
  std::array<text_offset, VERSION_KEY_COUNT> values;
  std::array<text_offset, VERSION_KEY_COUNT> catalogs;  // the OS attribute of each catalog named
  tarnel::version version;
  std::int32_t size;
  std::uint32_t checksum;
};
static_assert(sizeof(inffile) == 132);

// One line of [Manufacturer].
struct manufacturer {
  std::int32_t inffile_index;
  text_offset name;
  text_offset sections;  // of a list of text offsets: the models section, then its decorations
  std::int32_t section_count;
};
static_assert(sizeof(manufacturer) == 16);

// One model line.
struct desc {
  std::int32_t manufacturer_index;
  std::int32_t section_index;  // in its manufacturer's list; 0 is the undecorated section
  text_offset description;
  text_offset install;           // the install section as written
  text_offset install_resolved;  // and as found, in lower case
  std::int32_t feature;
};
static_assert(sizeof(desc) == 24);

struct HWID {
  std::int32_t desc_index;
  std::int16_t position;  // among the non-empty IDs of its model line
  std::int16_t reserved;
  text_offset id;  // in upper case
};
static_assert(sizeof(HWID) == 12);

enum class pack_type {
  indexed,     // read from its archive or from loose files in this run
  loaded,      // from its index file
  index_only,  // the archive is not here; the update client can fetch it
};

// The pseudo pack of the loose drivers.
constexpr std::u16string_view UNPACKED_NAME = u"unpacked.7z";

struct driverpack {
  driverpack(std::u16string_view folder, std::u16string_view name);

  std::u16string folder;
  std::u16string name;
  pack_type type = pack_type::indexed;
  // Some of its files could not be read. It gets no index file, so that the next run tries again.
  bool is_incomplete = false;
  // The name, less the extension, of its index file and its text index.
  std::u16string index_stem;

  heap<inffile> inffiles{ID_DRIVERPACK_inffile};
  heap<manufacturer> manufacturers{ID_DRIVERPACK_manufacturer};
  heap<desc> descs{ID_DRIVERPACK_desc_list};
  heap<HWID> hwids{ID_DRIVERPACK_HWID_list};
  text_heap text{ID_DRIVERPACK_text};   // begins with the folder and the name, in UTF-16
  hash hwid_hash{0, HASH_FLAG_INTKEY};  // hash_djb2x of an ID -> index into hwids

  // Until driverpack_genhashes: the OS attribute of each catalog, by its lower-case path.
  std::unordered_map<std::string, text_offset> catalog_list;
};

// A pack takes no further file once its stores hold this much, which is several million IDs.
// That keeps every offset within 32 bits.
constexpr std::size_t MAX_PACK_SIZE = 512 << 20;

// The bytes in the pack's stores and its hash.
std::size_t driverpack_size(const driverpack& pack);

std::u16string driverpack_path(const driverpack& pack);

// A record's text; offset 0 means that it is absent, and reads as empty.
inline std::string_view driverpack_text(const driverpack& pack, text_offset offset) {
  return offset ? pack.text.text_at(offset) : std::string_view();
}

// Item n of a manufacturer's list of section names.
text_offset driverpack_section_item(const driverpack& pack, const manufacturer& maker, int n);

// The models section of a manufacturer's list item n in its two parts, so that sections can be
// compared without their texts being built.
struct section_name {
  std::string_view models;
  std::string_view decoration;  // follows a '.' when decorated
  bool is_decorated = false;
};
section_name driverpack_section_name(const driverpack& pack, const manufacturer& maker, int n);
// Ordered as the texts that driverpack_getsection builds of them.
std::strong_ordering operator<=>(const section_name& a, const section_name& b);
inline bool operator==(const section_name& a, const section_name& b) {
  return is_eq(a <=> b);
}

// The models section of a manufacturer's list item n: "models", or "models.ntamd64.6.1".
std::string driverpack_getsection(const driverpack& pack, const manufacturer& maker, int n);

// Links the catalogs to their .inf files and builds the hash; once, after the pack's last file.
void driverpack_genhashes(driverpack& pack);

}  // namespace tarnel
