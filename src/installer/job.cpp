#include "installer/job.h"

#include <algorithm>

#include "core/options.h"
#include "core/path.h"
#include "core/text.h"
#include "platform/codepage.h"

namespace tarnel {
namespace {

bool is_plain_folder(std::u16string_view folder) {
  return (folder.empty() || folder.ends_with(u'\\')) && !contains(folder, u"/") &&
         is_plain_relative_path(folder);
}

// An index names the folder that its publisher kept the pack in. The download lands in the user's
// pack folder, in the subfolder that it has below "drivers".
std::u16string pack_folder_of(const hwidmatch& match) {
  constexpr std::u16string_view PUBLISHED_FOLDER = u"drivers\\";
  std::u16string folder{hwidmatch_getdrpdir(match)};
  if (!hwidmatch_isindexonly(match)) return folder;
  if (!starts_with_nocase(folder, PUBLISHED_FOLDER) || !is_plain_relative_path(folder)) {
    return options.drp_dir;
  }
  return join_path(options.drp_dir, folder.substr(PUBLISHED_FOLDER.size()));
}

}  // namespace

std::u16string install_job::pack_path() const {
  return join_path(pack_folder, pack_name);
}

std::u16string install_job::folder_in(std::u16string_view root) const {
  return join_path(root, inf_folder);
}

std::u16string install_job::inf_in(std::u16string_view root) const {
  return folder_in(root) + inf_name;
}

bool is_due(const itembar& item) {
  return item.checked && item.visible && item.hwidmatch && item.kind != KIND_HEADER;
}

install_job job_of(const hwidmatch& match) {
  return {.pack_folder = pack_folder_of(match),
          .pack_name = hwidmatch_getdrpname(match),
          .inf_folder = from_ansi(hwidmatch_getinfpath(match)),
          .inf_name = from_ansi(hwidmatch_getinffile(match)),
          .hwid = from_ansi(hwidmatch_gethwid(match)),
          .index_only = hwidmatch_isindexonly(match)};
}

bool has_plain_names(const install_job& job) {
  return !contains(job.pack_folder, u"\"") && is_plain_file_name(job.pack_name) &&
         is_plain_folder(job.inf_folder) && is_plain_file_name(job.inf_name);
}

extraction_request extraction_of(const install_job& job, std::span<const std::u16string> folders,
                                 std::u16string_view root) {
  extraction_request request{
      .pack = job.pack_path(), .target = std::u16string{root}, .folders = {}};
  if (std::ranges::none_of(folders, &std::u16string::empty)) {
    request.folders.assign(folders.begin(), folders.end());
  }
  return request;
}

}  // namespace tarnel
