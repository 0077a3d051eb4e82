#include "update/moves.h"

#include <algorithm>
#include <set>
#include <span>

#include "core/log.h"
#include "core/path.h"
#include "core/text.h"
#include "platform/files.h"
#include "platform/places.h"

namespace tarnel {
namespace {

// Nothing that is downloaded may come to run unasked. Windows starts or loads these by itself, and
// an options file, which may have any name but mostly ends in ".cfg", can name commands.
constexpr std::u16string_view BARRED_ANYWHERE[] = {u"autorun.inf", u".bat"};
constexpr std::u16string_view BARRED_ENDINGS[] = {u".cmd", u".dll", u".manifest", u".cfg"};

// Whether the target is one of these files, or would become it, in whatever spelling.
bool is_one_of(std::u16string_view target, std::span<const std::u16string> files) {
  return std::ranges::any_of(files,
                             [&](const std::u16string& file) { return same_place(target, file); });
}

bool is_barred(const update_file& file, std::u16string_view target, const update_places& places) {
  const std::u16string_view path = inner_path(file.path);
  const auto holds = [path](std::u16string_view part) { return contains_nocase(path, part); };
  const auto ends = [path](std::u16string_view end) { return ends_with_nocase(path, end); };
  return std::ranges::any_of(BARRED_ANYWHERE, holds) || std::ranges::any_of(BARRED_ENDINGS, ends) ||
         same_place(target, places.program) || is_one_of(target, places.options_files);
}

// -1 when the file is not in "update".
std::int64_t size_on_disk(const update_file& file) {
  const std::optional<file_info> info = query_file(source_path(file));
  return info && !info->is_folder ? static_cast<std::int64_t>(info->size) : -1;
}

void say_not_moved() {
  log_con("Not moved: such a file is never taken from an update\n");
}

bool move_into_place(const update_file& file, std::int64_t downloaded, std::u16string_view target,
                     const update_places& places) {
  log_con("File '%ws'\n", target);
  if (is_barred(file, target, places)) {
    say_not_moved();
    return false;
  }
  if (downloaded != file.size || size_on_disk(file) != file.size) {
    log_err("ERROR in upd_movefiles(): Incomplete,'%ws'\n", source_path(file));
    return false;
  }
  if (const auto folder = folder_part(target); !folder.empty()) mkdir_r_writable(folder);
  // Wine shows no link that leads nowhere, so only the file that it would lead to tells where it
  // leads: a new target is made empty first and judged again.
  const bool is_made_here = make_empty_file(target);
  if (is_made_here && is_barred(file, target, places)) {
    delete_file(target);
    say_not_moved();
    return false;
  }
  const system_code failure = move_file(source_path(file), target);
  if (failure) log_err("ERROR in MoveFile:%d\n", failure);
  if (failure && is_made_here) delete_file(target);
  return !failure;
}

// Only beside the new pack: the list may show the packs of some other folder of the user's.
void drp_deleteold(std::u16string_view new_pack, local_packs packs) {
  const std::u16string_view name = name_part(new_pack);
  const std::u16string_view old_name = collection_findlatest(packs, name);
  if (old_name.empty() || drp_getversion(old_name) >= drp_getversion(name)) return;
  std::u16string path{new_pack.substr(0, new_pack.size() - name.size())};
  path += old_name;
  if (delete_file(path)) log_con("'del %ws'\n", path);
}

void delete_superseded_indexes(const update_catalog& files, const update_places& places) {
  std::set<std::u16string> current;
  for (const update_file& file : files) {
    if (is_pack_index(file)) current.insert(uppercased(name_part(target_path(file, places))));
  }
  for (const folder_entry& entry : list_folder(places.index_dir)) {
    const std::u16string name = uppercased(entry.name);
    if (name.starts_with(u'_') && name.ends_with(u".BIN") && !current.contains(name)) {
      delete_file(join_path(places.index_dir, entry.name));
    }
  }
}

std::vector<std::size_t> wanted_files(const file_state& state) {
  std::vector<std::size_t> wanted;
  for (std::size_t i = 0; i < state.priorities.size(); ++i) {
    if (state.priorities[i] != PRIORITY_NONE) wanted.push_back(i);
  }
  return wanted;
}

}  // namespace

bool is_download_complete(const update_catalog& files, const file_state& state) {
  return std::ranges::all_of(wanted_files(state),
                             [&](std::size_t i) { return state.downloaded[i] == files[i].size; });
}

void upd_movefiles(const update_catalog& files, const file_state& state, local_packs packs,
                   const update_places& places) {
  const std::vector<std::size_t> wanted = wanted_files(state);
  const bool has_new_indexes =
      std::ranges::any_of(wanted, [&](std::size_t i) { return is_pack_index(files[i]); });
  log_con("New index files: %d\n", has_new_indexes);

  bool are_indexes_in_place = has_new_indexes;
  for (const std::size_t i : wanted) {
    const update_file& file = files[i];
    const bool is_pack = file.group == file_group::pack;
    if (is_pack) log_con("dep '%ws'\n", pack_title(file));
    const std::u16string target = target_path(file, places);
    const bool is_moved = move_into_place(file, state.downloaded[i], target, places);
    if (is_moved && is_pack) drp_deleteold(target, packs);
    if (!is_moved && is_pack_index(file)) are_indexes_in_place = false;
  }
  if (are_indexes_in_place) delete_superseded_indexes(files, places);
}

void discard_oversized(const update_catalog& files) {
  for (const update_file& file : files) {
    if (size_on_disk(file) > file.size) delete_file(source_path(file));
  }
}

void remove_leftovers(const update_catalog& files, const std::vector<bool>& asked_for) {
  std::set<std::u16string, std::greater<>> folders;  // each before the one that holds it
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::u16string path = source_path(files[i]);
    // The torrent's empty files are created whether they are wanted or not.
    if (asked_for[i] || size_on_disk(files[i]) == 0) delete_file(path);
    for (auto folder = folder_part(path); !folder.empty(); folder = folder_part(folder)) {
      folders.emplace(folder);
    }
  }
  for (const std::u16string& folder : folders) remove_empty_folder(folder);
}

}  // namespace tarnel
