// Writes a collection's new index files, and clears the index folder of those that have no pack.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/options.h"
#include "core/path.h"
#include "core/times.h"
#include "index/collection.h"
#include "index/index_file.h"
#include "index/pack_folder.h"
#include "platform/files.h"
#include "platform/places.h"

namespace tarnel {
namespace {

constexpr int PERMILLE = 1000;

constexpr char16_t MARK = u'_';

// Whether a name along the index folder, as it is given, begins with '_': everything in a folder
// such as "data\_idx" or "_idx" is the user's or an index-only pack's. The names are those of the
// place, however the folder is spelled.
bool is_marked_folder(std::u16string_view folder) {
  const std::vector<std::u16string> names = given_names(folder);
  return std::ranges::any_of(names,
                             [](std::u16string_view name) { return name.starts_with(MARK); });
}

bool has_index_file(const collection& packs, const driverpack& pack) {
  if (pack.is_incomplete) return false;
  return &pack != &packs.packs.front() || options.flags.has(FLAG_KEEPUNPACKEDINDEX);
}

void driverpack_saveindex(const collection& packs, const driverpack& pack) {
  const std::u16string path = driverpack_getindexfilename(pack, packs.index_dir, u"bin");
  if (!packs.encoder) {
    log_err("ERROR in driverpack_saveindex(): Write-protected,'%ws'\n", path);
  } else if (const std::optional<std::string> contents = packs.encoder->finish(pack); !contents) {
    log_err("ERROR in driverpack_saveindex(): out of memory,'%ws'\n", path);
  } else if (!replace_file(path, *contents)) {
    log_err("ERROR in driverpack_saveindex(): %ws,'%ws'\n", errno_str(), path);
  }
}

void save_new_indexes(const collection& packs, index_progress& progress) {
  std::vector<const driverpack*> unsaved;
  for (const driverpack& pack : packs.packs) {
    if (pack.type == pack_type::indexed && has_index_file(packs, pack)) unsaved.push_back(&pack);
  }
  // Pack 0 takes the first step of the progress even when it has no file.
  int done = has_index_file(packs, packs.packs.front()) ? 0 : 1;
  const int steps = done + static_cast<int>(unsaved.size());
  for (const driverpack* pack : unsaved) {
    const std::u16string path = driverpack_path(*pack);
    log_con("Saving indexes for '%ws'\n", path);
    progress.saving_index(path, done, steps - 1, (done + 1) * PERMILLE / steps);
    driverpack_saveindex(packs, *pack);
    ++done;
  }
}

// Folders are named as the files in them are: a bare "D:" means that drive's root, and an empty
// name the current drive's. Nothing else is added: Wine reads "/host/a\." otherwise than
// "/host/a".
std::u16string as_folder(std::u16string_view folder) {
  const bool is_bare_drive = folder.size() == 2 && folder[1] == u':';
  return folder.empty() || is_bare_drive ? join_path(folder, u"") : std::u16string{folder};
}

bool same_folder(std::u16string_view first, std::u16string_view second) {
  return same_place(as_folder(first), as_folder(second));
}

// Why the index folder is a place of the user's, where even a file that looks like an index may be
// theirs; nothing when it is not.
std::optional<std::string_view> other_use(const collection& packs,
                                          const std::vector<folder_entry>& entries) {
  const std::u16string& folder = packs.index_dir;
  if (is_root(as_folder(folder))) return "a drive's root";
  if (same_folder(folder, u".")) return "the current folder";
  if (same_folder(folder, packs.drp_dir)) return "the driver-pack folder";
  if (!packs.program_folder.empty() && same_folder(folder, packs.program_folder)) {
    return "the program's folder";
  }
  if (lies_below(as_folder(packs.drp_dir), as_folder(folder))) {
    return "a folder that holds the driver-pack folder";
  }
  if (same_folder(folder, options.data_dir)) return "the data folder";
  if (same_folder(folder, log_folder()) || same_folder(folder, options.log_dir)) {
    return "the log folder";
  }
  const bool holds_drivers = std::ranges::any_of(
      entries, [](const folder_entry& entry) { return driver_file_kind(entry.name).has_value(); });
  if (holds_drivers && lies_below(as_folder(folder), as_folder(packs.drp_dir))) {
    return "a folder of drivers";
  }
  return std::nullopt;
}

// A file that runs write in the index folder and that no current pack claims.
struct stale_file {
  std::u16string path;
  bool is_draft_of_current;  // goes even from a marked folder
};

// Only what runs write here can go: index files and their drafts. Every other file is kept.
std::vector<stale_file> stale_files(const collection& packs,
                                    const std::vector<folder_entry>& entries) {
  // All lie in the one folder, so a name alone tells a file from the others.
  std::set<std::u16string> current;
  for (const driverpack& pack : packs.packs) {
    if (!has_index_file(packs, pack)) continue;
    current.insert(name_key(name_part(driverpack_getindexfilename(pack, packs.index_dir, u"bin"))));
  }
  std::vector<stale_file> stale;
  for (const folder_entry& entry : entries) {
    if (entry.is_folder || current.contains(name_key(entry.name))) continue;
    const std::optional<std::u16string_view> target = draft_target(entry.name);
    const bool is_draft = target && is_index_file_name(*target);
    const bool is_draft_of_current = is_draft && current.contains(name_key(*target));
    if (!is_draft_of_current && entry.name.starts_with(MARK)) continue;
    std::u16string path = join_path(packs.index_dir, entry.name);
    if (is_draft || is_index_file(path)) stale.push_back({std::move(path), is_draft_of_current});
  }
  return stale;
}

void prune_index_folder(const collection& packs) {
  if (!can_write(packs.index_dir)) {
    log_err("ERROR in collection_save(): Write-protected,'%ws'\n", packs.index_dir);
    return;
  }
  const std::vector<folder_entry> entries = list_folder(packs.index_dir);
  std::vector<stale_file> stale = stale_files(packs, entries);
  // The folder is judged only where something would go, since that asks the system about each
  // level of several paths: in most runs nothing is stale.
  if (stale.empty()) return;
  if (const std::optional<std::string_view> use = other_use(packs, entries)) {
    log_con("Not pruning the index folder '%ws': it is %s\n", packs.index_dir, *use);
    return;
  }
  if (is_marked_folder(packs.index_dir)) {
    std::erase_if(stale, [](const stale_file& file) { return !file.is_draft_of_current; });
  }
  for (const stale_file& file : stale) {
    console_print("Deleting %ws\n", file.path);
    delete_file(file.path);
  }
}

}  // namespace

void collection_save(const collection& packs, index_progress& progress) {
  if (packs.is_extra_folder || packs.packs.empty()) return;
  const stopwatch timing{times.indexsave};
  log_con("Saving indexes...");
  save_new_indexes(packs, progress);
  progress.finished();
  log_con("DONE\n");
  prune_index_folder(packs);
}

}  // namespace tarnel
