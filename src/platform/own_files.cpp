#include "platform/own_files.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/files_system.h"
#include "platform/places.h"

namespace tarnel {
namespace {

struct own_file {
  file_id folder;
  std::u16string name_key;
  bool has_drafts = false;
  bool is_folder = false;
  bool is_removed = false;      // by the run, so that only what is gone of it is its own
  std::optional<file_id> made;  // a folder's own, which the entries made in it name
  std::optional<file_id> open;  // the file itself, which cannot become another while it is open
};

std::mutex files_mutex;
std::vector<own_file> files;

// The folder that holds the file, as the system spells the path, and the file's name in it.
struct place_in_folder {
  std::optional<file_id> folder;
  std::u16string name_key;
};

place_in_folder folder_and_name(std::u16string_view path) {
  const std::u16string full = full_path(path);
  // Up to and with the last backslash, so that "\x" and "C:\x" keep their root.
  const std::size_t end = full.find_last_not_of(u'\\') + 1;
  const std::size_t start = end == 0 ? 0 : full.rfind(u'\\', end - 1) + 1;
  const std::u16string_view folder = std::u16string_view{full}.substr(0, start);
  if (end <= start) return {};
  return {.folder = identify(folder.empty() ? u"." : folder),
          .name_key = name_key(std::u16string_view{full}.substr(start, end - start))};
}

std::u16string joined(std::u16string_view folder, std::u16string_view name) {
  std::u16string path{folder};
  if (!path.empty() && !path.ends_with(u'\\')) path.push_back(u'\\');
  return path.append(name);
}

// Whether each name along the path is one that Windows reads as it stands.
bool has_exact_names(std::u16string_view path) {
  for (std::size_t at = 0; at <= path.size();) {
    const std::size_t end = std::min(path.find(u'\\', at), path.size());
    const std::u16string_view name = path.substr(at, end - at);
    if (name.empty() || trimmed_name(name) != name) return false;
    at = end + 1;
  }
  return true;
}

// The key of the target of a file named as one of its drafts.
std::optional<std::u16string> drafted_key(std::u16string_view name) {
  const std::optional<std::u16string_view> target = draft_target(name);
  if (!target) return std::nullopt;
  return name_key(*target);
}

// A name along a watch's path, in the folder that the system opens for the path before it.
struct entry_name {
  file_id folder;
  std::u16string key;
  std::optional<std::u16string> drafted;  // the target's key, where the last name is a draft's
  bool is_last = false;

  bool names(const own_file& own) const {
    return own.folder == folder && ((own.name_key == key && (is_last || own.is_folder)) ||
                                    (own.has_drafts && own.name_key == drafted));
  }
};

enum class found { nothing, own, removed };

// Whether the entries name it as a file of the run's own, or as one that the run has removed.
found look_up(const entry_name& name, bool& has_open_files) {
  found match = found::nothing;
  const std::lock_guard lock{files_mutex};
  for (const own_file& own : files) {
    has_open_files |= own.open.has_value() && !own.is_removed;
    if (!name.names(own)) continue;
    if (!own.is_removed) return found::own;
    match = found::removed;
  }
  return match;
}

// Whether what the run removed is still gone. Once something is there again by its name, it is
// another's, and so is all that comes by that name from then on.
bool is_gone(const entry_name& name, std::u16string_view path) {
  if (!identify(path)) return true;
  const std::lock_guard lock{files_mutex};
  std::erase_if(files, [&](const own_file& own) { return own.is_removed && name.names(own); });
  return false;
}

bool is_open_own_file(std::u16string_view path) {
  const std::optional<file_id> changed = identify(path);
  const std::lock_guard lock{files_mutex};
  return changed && std::ranges::any_of(files, [&](const own_file& own) {
           return !own.is_removed && own.open == changed;
         });
}

}  // namespace

void own_file_add(std::u16string_view path, own_kind kind) {
  place_in_folder place = folder_and_name(path);
  if (!place.folder) return;
  const bool is_folder = kind == own_kind::folder;
  own_file file{.folder = *place.folder,
                .name_key = std::move(place.name_key),
                .has_drafts = kind == own_kind::replaced,
                .is_folder = is_folder,
                .made = is_folder ? identify(path) : std::nullopt,
                .open = kind == own_kind::kept_open ? identify(path) : std::nullopt};

  const std::lock_guard lock{files_mutex};
  const auto known = std::ranges::find_if(files, [&](const own_file& own) {
    return own.folder == file.folder && own.name_key == file.name_key;
  });
  if (known == files.end()) return files.push_back(std::move(file));
  known->has_drafts |= file.has_drafts;
  known->is_folder |= file.is_folder;
  known->is_removed = false;
  if (file.made) known->made = file.made;
  if (file.open) known->open = file.open;
}

void own_file_remove(std::u16string_view path) {
  const place_in_folder place = folder_and_name(path);
  if (!place.folder) return;
  const std::lock_guard lock{files_mutex};
  const auto removed = std::ranges::find_if(files, [&](const own_file& own) {
    return own.folder == *place.folder && own.name_key == place.name_key;
  });
  if (removed == files.end()) return;
  removed->is_removed = true;
  // What was in a folder is gone with it, and is known by the folder's name from now on. Its
  // identity may be handed to the next folder that anybody makes.
  std::vector<file_id> gone;
  if (removed->made) gone.push_back(*removed->made);
  while (!gone.empty()) {
    const file_id folder = gone.back();
    gone.pop_back();
    std::erase_if(files, [&](const own_file& own) {
      if (own.folder != folder) return false;
      if (own.made) gone.push_back(*own.made);
      return true;
    });
  }
}

bool is_own_file(std::u16string_view folder, std::u16string_view relative_path) {
  if (!has_exact_names(relative_path)) return false;
  // Each folder on the way down is known by what the system opens, the name that follows it as
  // the watch has it; a folder of the run's own may be gone with all in it by now.
  std::u16string path{folder};
  bool has_open_files = false;
  for (std::size_t at = 0;;) {
    const std::optional<file_id> place = identify(path);
    if (!place) return false;
    const std::size_t end = std::min(relative_path.find(u'\\', at), relative_path.size());
    const std::u16string_view name = relative_path.substr(at, end - at);
    const bool is_last = end == relative_path.size();
    const entry_name entry{.folder = *place,
                           .key = name_key(name),
                           .drafted = is_last ? drafted_key(name) : std::nullopt,
                           .is_last = is_last};
    const found match = look_up(entry, has_open_files);
    if (match == found::own) return true;
    path = joined(path, name);
    if (match == found::removed && is_gone(entry, path)) return true;
    if (is_last) break;
    at = end + 1;
  }
  return has_open_files && is_open_own_file(path);
}

}  // namespace tarnel
