// An update torrent's files from their inner paths.
#pragma once

#include <initializer_list>

#include "update/offers.h"

namespace tarnel {

inline update_file torrent_file(std::u16string_view inner, std::int64_t size) {
  // A root folder that looks like a pack's must not be taken for one.
  std::u16string path = u"my_9_drivers\\" + std::u16string{inner};
  const file_group group = group_of(path);
  return {std::move(path), size, group};
}

inline update_catalog catalog_with(std::initializer_list<std::u16string_view> inner_paths,
                                   std::int64_t size) {
  update_catalog files;
  for (const std::u16string_view inner : inner_paths) files.push_back(torrent_file(inner, size));
  return files;
}

}  // namespace tarnel
