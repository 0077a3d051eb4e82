#include "index/pack_folder.h"

#include "core/path.h"
#include "core/text.h"
#include "platform/files.h"
#include "platform/folder_trail.h"

namespace tarnel {
namespace {

struct walked_folder {
  std::u16string path;
  std::u16string subfolder;
  bool is_behind_link;
};

void walk(const walked_folder& folder, folder_trail& trail, std::vector<found_file>& found) {
  if (trail.enter_closes_circle(folder.path, folder.is_behind_link)) return trail.leave();
  for (const folder_entry& entry : list_folder(folder.path)) {
    if (entry.is_folder) {
      walk({.path = join_path(folder.path, entry.name),
            .subfolder = folder.subfolder + u'\\' + entry.name,
            .is_behind_link = folder.is_behind_link || entry.is_link},
           trail, found);
    } else if (const std::optional<driver_file> kind = driver_file_kind(entry.name)) {
      found.push_back({*kind, folder.path, folder.subfolder, entry.name});
    }
  }
  trail.leave();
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
  folder_trail trail;
  walk({.path = std::u16string{root}, .subfolder = {}, .is_behind_link = false}, trail, found);
  return found;
}

}  // namespace tarnel
