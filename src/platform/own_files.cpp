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
  std::optional<file_id> open;  // the file itself, which cannot become another while it is open
};

std::mutex files_mutex;
std::vector<own_file> files;

// Up to and with the last backslash, so that "\x" and "C:\x" keep their root; empty without one.
std::size_t folder_size(std::u16string_view path) {
  return path.rfind(u'\\') + 1;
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

}  // namespace

void own_file_add(std::u16string_view path, own_kind kind) {
  const std::u16string_view folder = path.substr(0, folder_size(path));
  const std::optional<file_id> place = identify(folder.empty() ? u"." : folder);
  if (!place) return;
  own_file file{.folder = *place,
                .name_key = name_key(path.substr(folder.size())),
                .has_drafts = kind == own_kind::replaced,
                .is_folder = kind == own_kind::folder,
                .open = kind == own_kind::kept_open ? identify(path) : std::nullopt};

  const std::lock_guard lock{files_mutex};
  const auto known = std::ranges::find_if(files, [&](const own_file& own) {
    return own.folder == file.folder && own.name_key == file.name_key;
  });
  if (known == files.end()) return files.push_back(std::move(file));
  known->has_drafts |= file.has_drafts;
  known->is_folder |= file.is_folder;
  if (file.open) known->open = file.open;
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
    const std::u16string key = name_key(name);
    const std::optional<std::u16string> drafted = is_last ? drafted_key(name) : std::nullopt;
    {
      const std::lock_guard lock{files_mutex};
      for (const own_file& own : files) {
        has_open_files |= own.open.has_value();
        if (own.folder != *place) continue;
        if (own.name_key == key && (is_last || own.is_folder)) return true;
        if (own.has_drafts && own.name_key == drafted) return true;
      }
    }
    path = joined(path, name);
    if (is_last) break;
    at = end + 1;
  }
  if (!has_open_files) return false;
  const std::optional<file_id> changed = identify(path);
  const std::lock_guard lock{files_mutex};
  return changed &&
         std::ranges::any_of(files, [&](const own_file& own) { return own.open == changed; });
}

}  // namespace tarnel
