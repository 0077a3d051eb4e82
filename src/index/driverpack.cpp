#include "index/driverpack.h"

#include <algorithm>
#include <new>
#include <span>

#include "core/log.h"
#include "core/path.h"
#include "core/text.h"

namespace tarnel {
namespace {

void link_catalogs(driverpack& pack) {
  for (inffile& file : pack.inffiles) {
    for (int key = KEY_CATALOGFILE; key <= KEY_CATALOGFILE_NTAMD64; ++key) {
      if (!file.values[key]) continue;
      std::string path{driverpack_text(pack, file.folder)};
      path += driverpack_text(pack, file.values[key]);
      const auto catalog = pack.catalog_list.find(lowercased(path));
      if (catalog != pack.catalog_list.end()) file.catalogs[key] = catalog->second;
    }
  }
}

hash hash_of_ids(const driverpack& pack) {
  constexpr std::int32_t IDS_PER_BUCKET = 2;
  hash table{std::max(pack.hwids.count() / IDS_PER_BUCKET, 1), HASH_FLAG_INTKEY};
  for (std::int32_t index = 0; index < pack.hwids.count(); ++index) {
    const std::uint32_t key = hash_djb2x(driverpack_text(pack, pack.hwids[index].id));
    hash_add(table, bytes_of(key), index, HASH_MODE_MULTI);
  }
  return table;
}

// A collection holds a hundred packs, and during a rescan there are two collections.
void release_spare_memory(driverpack& pack) {
  pack.catalog_list = decltype(pack.catalog_list){};
  pack.text.dup.reset();
  pack.text.shrink_to_fit();
  pack.descs.shrink_to_fit();
  pack.hwids.shrink_to_fit();
  pack.hwid_hash.items.shrink_to_fit();
  pack.hwid_hash.chain_ends = std::vector<std::int32_t>{};
}

}  // namespace

driverpack::driverpack(std::u16string_view folder, std::u16string_view name)
    : folder(folder), name(name) {
  heap_memcpy(text, utf16_bytes(folder));
  heap_memcpy(text, utf16_bytes(name));
}

std::size_t driverpack_size(const driverpack& pack) {
  const auto bytes = [](const auto&... stores) { return (std::span{stores}.size_bytes() + ...); };
  return bytes(pack.inffiles, pack.manufacturers, pack.descs, pack.hwids, pack.text,
               pack.hwid_hash.items);
}

std::u16string driverpack_path(const driverpack& pack) {
  return join_path(pack.folder, pack.name);
}

text_offset driverpack_section_item(const driverpack& pack, const manufacturer& maker, int n) {
  byte_reader list{pack.text.from(maker.sections)};
  return list.take(n * sizeof(text_offset)) ? list.read<text_offset>().value_or(0) : 0;
}

section_name driverpack_section_name(const driverpack& pack, const manufacturer& maker, int n) {
  const auto item = [&](int index) {
    return driverpack_text(pack, driverpack_section_item(pack, maker, index));
  };
  return {.models = item(0), .decoration = n > 0 ? item(n) : "", .is_decorated = n > 0};
}

std::strong_ordering operator<=>(const section_name& a, const section_name& b) {
  const std::size_t common = std::min(a.models.size(), b.models.size());
  if (const int order = a.models.substr(0, common).compare(b.models.substr(0, common))) {
    return order <=> 0;
  }
  if (a.models.size() == b.models.size()) {
    if (a.is_decorated != b.is_decorated) return a.is_decorated <=> b.is_decorated;
    return a.decoration.compare(b.decoration) <=> 0;
  }
  // One name begins the other, so what follows it decides: character i of the text, or -1.
  const auto at = [](const section_name& name, std::size_t i) -> int {
    if (i < name.models.size()) return static_cast<unsigned char>(name.models[i]);
    if (!name.is_decorated) return -1;
    i -= name.models.size();
    if (i == 0) return '.';
    return i - 1 < name.decoration.size() ? static_cast<unsigned char>(name.decoration[i - 1]) : -1;
  };
  for (std::size_t i = common;; ++i) {
    const int x = at(a, i);
    const int y = at(b, i);
    if (x != y || x < 0) return x <=> y;
  }
}

std::string driverpack_getsection(const driverpack& pack, const manufacturer& maker, int n) {
  const section_name name = driverpack_section_name(pack, maker, n);
  std::string section{name.models};
  if (name.is_decorated) section.append(".").append(name.decoration);
  return section;
}

void driverpack_genhashes(driverpack& pack) try {
  link_catalogs(pack);
  pack.hwid_hash = hash_of_ids(pack);
  release_spare_memory(pack);
} catch (const std::bad_alloc&) {
  pack.is_incomplete = true;
  log_err("ERROR in driverpack_genhashes(): out of memory,'%ws'\n", driverpack_path(pack));
}

}  // namespace tarnel
