#include "installer/extraction_folder.h"

#include <algorithm>

#include "core/path.h"
#include "platform/environment.h"
#include "platform/own_files.h"
#include "platform/places.h"

namespace tarnel {
namespace {

constexpr std::u16string_view FOLDER_NAME = u"TRN";

}  // namespace

extraction_folder::extraction_folder(std::u16string_view users_folder)
    : path_(full_path(users_folder.empty() ? join_path(environment_variable(u"TEMP"), FOLDER_NAME)
                                           : std::u16string(users_folder))),
      is_users_(!users_folder.empty()) {}

extraction_folder::~extraction_folder() {
  extractions_.clear();
  in_temp_.reset();
  std::for_each(levels_made_.rbegin(), levels_made_.rend(), [](const std::u16string& level) {
    remove_empty_folder(level);
    own_file_remove(level);
  });
}

void extraction_folder::make_levels(std::u16string_view folder) {
  if (folder.empty() || path_exists(folder)) return;
  make_levels(folder_part(folder));
  if (!make_folder(folder)) return;
  own_file_add(folder, own_kind::folder);
  levels_made_.emplace_back(folder);
}

bool extraction_folder::open() {
  if (in_temp_) return true;
  make_levels(is_users_ ? path_ : folder_part(path_));
  if (is_users_) return true;

  // Anybody may have prepared a folder of that name in TEMP, or a link.
  std::optional<own_folder> made = own_folder::create_like(path_);
  if (made) path_ = in_temp_.emplace(std::move(*made)).path();
  return in_temp_.has_value();
}

std::optional<extraction_site> extraction_folder::claim_top_folders(
    std::span<const std::u16string> folders) {
  extraction_site site{.root = path_, .made = {}};
  for (const std::u16string& folder : folders) {
    if (folder.empty()) return std::nullopt;  // The whole pack may hold any name.
    std::u16string top = join_path(path_, folder.substr(0, folder.find(u'\\')));
    // Two spellings of one folder, as "Lan" and "LAN" are to Windows: the folder is made once.
    // Where the file system tells them apart, the second does not exist yet and is made too.
    const auto is_top = [&](const own_folder& made) { return same_place(made.path(), top); };
    if (std::ranges::any_of(site.made, is_top) && path_exists(top)) continue;
    std::optional<own_folder> made = own_folder::create(std::move(top));
    if (!made) return std::nullopt;
    site.made.push_back(std::move(*made));
  }
  return site;
}

std::optional<extraction_site> extraction_folder::make_site(
    std::span<const std::u16string> folders) {
  if (!open()) return std::nullopt;
  if (auto site = claim_top_folders(folders)) return site;

  std::optional<own_folder> subfolder = make_subfolder();
  if (!subfolder) return std::nullopt;
  extraction_site site{.root = subfolder->path(), .made = {}};
  site.made.push_back(std::move(*subfolder));
  return site;
}

std::optional<own_folder> extraction_folder::make_subfolder() {
  if (!open()) return std::nullopt;
  return own_folder::create_like(join_path(path_, FOLDER_NAME));
}

void extraction_folder::add(extraction_site site, std::u16string pack_path,
                            std::vector<std::u16string> folders) {
  extractions_.push_back({std::move(site), std::move(pack_path), std::move(folders)});
}

std::optional<std::u16string> extraction_folder::find(const install_job& job) const {
  const auto holds_driver = [&](const std::u16string& folder) {
    return job.inf_folder.starts_with(folder);
  };
  for (const extraction& done : extractions_) {
    if (done.pack_path == job.pack_path() && std::ranges::any_of(done.folders, holds_driver) &&
        path_exists(job.inf_in(done.site.root))) {
      return done.site.root;
    }
  }
  return std::nullopt;
}

void extraction_folder::keep() {
  if (extractions_.empty()) return;
  for (extraction& done : extractions_) std::ranges::for_each(done.site.made, &own_folder::keep);
  if (in_temp_) in_temp_->keep();
}

}  // namespace tarnel
