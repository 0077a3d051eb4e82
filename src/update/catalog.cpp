#include "update/catalog.h"

#include <optional>

#include "core/path.h"
#include "core/text.h"

namespace tarnel {
namespace {

constexpr std::u16string_view PACK_FOLDER = u"drivers\\";
constexpr std::u16string_view INDEX_GROUP_FOLDER = u"indexes\\";
constexpr std::u16string_view INDEX_FOLDER = u"indexes\\TRN\\";
constexpr std::u16string_view DATA_FOLDER = u"tools\\TRN\\";
constexpr std::u16string_view REVISION_MARK = u"TRN_R";

// The rest of a torrent's path below one of its leading folders.
std::optional<std::u16string_view> below(std::u16string_view folder, std::u16string_view path) {
  const std::u16string_view inner = inner_path(path);
  if (!starts_with_nocase(inner, folder)) return std::nullopt;
  return inner.substr(folder.size());
}

// An empty option stands for the current folder, not for the root of its drive.
std::u16string in_folder(std::u16string_view folder, std::u16string_view path) {
  return folder.empty() ? std::u16string{path} : join_path(folder, path);
}

std::u16string as_index_only(std::u16string path) {
  path[path.size() - name_part(path).size()] = u'_';
  return path;
}

}  // namespace

bool is_safe_torrent_path(std::u16string_view path) {
  // The file needs a name: the path may neither be empty nor close with a backslash.
  return !path.empty() && !path.ends_with(u'\\') && !contains(path, u"/") &&
         is_plain_relative_path(path);
}

file_group group_of(std::u16string_view path) {
  if (below(PACK_FOLDER, path)) {
    return ends_with_nocase(path, u".7z") ? file_group::pack : file_group::unused;
  }
  return below(INDEX_GROUP_FOLDER, path) ? file_group::indexes : file_group::application;
}

std::u16string_view inner_path(std::u16string_view path) {
  return path.substr(path.find(u'\\') + 1);
}

std::u16string_view pack_title(const update_file& pack) {
  return inner_path(pack.path).substr(PACK_FOLDER.size());
}

bool is_pack_index(const update_file& file) {
  return file.group == file_group::indexes && below(INDEX_FOLDER, file.path);
}

int offered_revision(const update_catalog& files) {
  int revision = 0;
  for (const update_file& file : files) {
    const std::u16string_view inner = inner_path(file.path);
    const std::size_t mark = find_nocase(inner, REVISION_MARK);
    if (file.group != file_group::application || mark == inner.npos) continue;
    const int number = to_number(inner.substr(mark + REVISION_MARK.size()));
    if (number > 0) revision = number;  // "TRN_Readme.txt" is no revision 0
  }
  return revision;
}

std::u16string source_path(const update_file& file) {
  return join_path(UPDATE_FOLDER, file.path);
}

std::u16string target_path(const update_file& file, const update_places& places) {
  if (const auto rest = below(INDEX_FOLDER, file.path)) {
    return as_index_only(in_folder(places.index_dir, *rest));
  }
  if (const auto rest = below(PACK_FOLDER, file.path)) return in_folder(places.drp_dir, *rest);
  if (const auto rest = below(DATA_FOLDER, file.path)) return in_folder(places.data_dir, *rest);
  return std::u16string{inner_path(file.path)};
}

}  // namespace tarnel
