#include "platform/folder_trail.h"

#include <algorithm>

#include "platform/files_system.h"

namespace tarnel {

const std::optional<folder_trail::identity>& folder_trail::opened(entered& folder) {
  if (!folder.is_asked) {
    folder.is_asked = true;
    if (const std::optional<file_id> known = identify(folder.path)) {
      folder.opened = identity{.volume = known->volume, .index = known->index};
    }
  }
  return folder.opened;
}

bool folder_trail::enter_closes_circle(std::u16string_view path, bool may_close_circle) {
  folders_.push_back({.path = std::u16string{path}, .is_asked = false, .opened = std::nullopt});
  if (!may_close_circle) return false;
  const std::optional<identity> here = opened(folders_.back());
  if (!here) return false;
  return std::any_of(folders_.begin(), folders_.end() - 1,
                     [&](entered& above) { return opened(above) == here; });
}

void folder_trail::leave() {
  folders_.pop_back();
}

}  // namespace tarnel
