#include "installer/driver_files.h"

#include <algorithm>
#include <vector>

#include "core/log.h"
#include "core/path.h"
#include "core/text.h"
#include "platform/files.h"

namespace tarnel {
namespace {

using view = std::u16string_view;

bool is_inf(view name) {
  return ends_with_nocase(name, u".inf");
}

// Adds the files below a folder of `root`, by their paths from there. False when a link is met.
bool collect_files(view root, const std::u16string& folder, bool skip_packs,
                   std::vector<std::u16string>& files) {
  for (const folder_entry& entry : list_folder(join_path(root, folder))) {
    const std::u16string path = folder + entry.name;
    if (entry.is_folder && entry.is_link) {
      log_err("ERROR in copy_driver(): '%ws' is a link\n", join_path(root, path));
      return false;
    }
    if (entry.is_folder) {
      if (!collect_files(root, path + u'\\', skip_packs, files)) return false;
    } else if (!skip_packs || !ends_with_nocase(path, u".7z")) {
      files.push_back(path);
    }
  }
  return true;
}

bool same_contents(view first, view second) {
  constexpr std::size_t CHUNK = 64 * 1024;
  const auto next_chunk = [](const unique_file& file) {
    std::string bytes(CHUNK, '\0');
    bytes.resize(std::fread(bytes.data(), 1, CHUNK, file.get()));
    return bytes;
  };
  const unique_file a = open_file(first, "rb");
  const unique_file b = open_file(second, "rb");
  if (!a || !b) return false;
  while (next_chunk(a) == next_chunk(b) && !std::ferror(a.get()) && !std::ferror(b.get())) {
    if (std::feof(a.get())) return true;
  }
  return false;
}

bool leads_through_link(view root, view path) {
  for (; !path.empty(); path = folder_part(path)) {
    if (query_file(join_path(root, path)).value_or(file_info{}).is_link) return true;
  }
  return false;
}

// The same file, brought along by another driver or an earlier pass, is in nobody's way.
bool has_room(view from, view to, view file) {
  const std::u16string target = join_path(to, file);
  if (!leads_through_link(to, file) &&
      (!path_exists(target) || same_contents(join_path(from, file), target))) {
    return true;
  }
  log_err("ERROR in copy_driver(): another file or a link is in the way of '%ws'\n", target);
  return false;
}

bool copy_if_missing(view source, view target) {
  if (path_exists(target)) return true;
  mkdir_r(folder_part(target));
  const system_code failure = copy_file(source, target);
  if (failure) print_error(failure, target);
  return !failure;
}

}  // namespace

void removeextrainfs(view inf) {
  for (const folder_entry& entry : list_folder(folder_part(inf))) {
    if (entry.is_folder || !is_inf(entry.name)) continue;
    const std::u16string path = join_path(folder_part(inf), entry.name);
    if (equals_nocase(entry.name, name_part(inf))) {
      log_con("keeping  %ws\n", path);
    } else {
      log_con("deleting %ws (%d)\n", path, remove_tree(path));
    }
  }
}

bool copy_driver(const install_job& job, view from, view to, const std::function<bool()>& go_on) {
  // Loose drivers share their folders with the packs, which are no part of them.
  std::vector<std::u16string> files;
  if (!collect_files(from, job.inf_folder, job.is_loose(), files)) return false;
  if (!std::ranges::all_of(files, [&](view file) { return has_room(from, to, file); })) {
    return false;
  }

  std::ranges::stable_sort(files, {}, is_inf);
  const auto copy = [&](view file) {
    return go_on() && copy_if_missing(join_path(from, file), join_path(to, file));
  };
  return std::ranges::all_of(files, copy) && path_exists(job.inf_in(to));
}

}  // namespace tarnel
