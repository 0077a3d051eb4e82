#include "index/pack_folder.h"

#include "core/path.h"
#include "core/text.h"
#include "platform/files.h"
#include "platform/places.h"

namespace tarnel {
namespace {

struct walked_folder {
  const walked_folder* parent;
  std::u16string path;
  std::u16string subfolder;
  bool is_behind_link;
};

bool closes_circle(const walked_folder& folder) {
  if (!folder.is_behind_link) return false;
  for (const walked_folder* above = folder.parent; above; above = above->parent) {
    if (same_place(above->path, folder.path)) return true;
  }
  return false;
}

void walk(const walked_folder& folder, std::vector<found_file>& found) {
  if (closes_circle(folder)) return;
  for (const folder_entry& entry : list_folder(folder.path)) {
    if (entry.is_folder) {
      walk({.parent = &folder,
            .path = join_path(folder.path, entry.name),
            .subfolder = folder.subfolder + u'\\' + entry.name,
            .is_behind_link = folder.is_behind_link || entry.is_link},
           found);
    } else if (const std::optional<driver_file> kind = driver_file_kind(entry.name)) {
      found.push_back({*kind, folder.path, folder.subfolder, entry.name});
    }
  }
}

}  // namespace

std::optional<driver_file> driver_file_kind(std::u16string_view name) {
  if (ends_with_nocase(name, u".7z")) return driver_file::pack;
  if (ends_with_nocase(name, u".inf")) return driver_file::inf;
  if (ends_with_nocase(name, u".cat")) return driver_file::catalog;
  return std::nullopt;
}

std::vector<found_file> collection_scanfolder(std::u16string_view root) {
  std::vector<found_file> found;
  walk({.parent = nullptr, .path = std::u16string{root}, .subfolder = {}, .is_behind_link = false},
       found);
  return found;
}

}  // namespace tarnel
