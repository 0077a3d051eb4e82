// The files of the update torrent, and where each belongs. The torrent is one folder that mirrors
// the program's own: "drivers", "indexes\TRN", "tools\TRN" and the application beside them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// Where the torrent is downloaded to.
constexpr std::u16string_view UPDATE_FOLDER = u"update";

enum class file_group {
  application,  // the program, its data folder and whatever else lies beside it
  indexes,
  pack,
  unused,  // padding, links, and what lies among the packs without being one
};

struct update_file {
  std::u16string path;  // as in the torrent, with its root folder
  std::int64_t size = 0;
  file_group group = file_group::unused;
};

// In the torrent's order.
using update_catalog = std::vector<update_file>;

// The user's choice of the folders that the torrent mirrors.
struct update_places {
  std::u16string drp_dir;
  std::u16string index_dir;
  std::u16string data_dir;
  std::u16string program;                     // the running executable
  std::vector<std::u16string> options_files;  // that a start may read
};

// Whether the path names a file below the folder that it is joined to, and in only one spelling.
bool is_safe_torrent_path(std::u16string_view path);

file_group group_of(std::u16string_view path);

// The path without its root folder. A torrent of a single file has none.
std::u16string_view inner_path(std::u16string_view path);

// A pack as the user knows it: its path below "drivers".
std::u16string_view pack_title(const update_file& pack);

// Whether the file becomes an index-only file of the index folder.
bool is_pack_index(const update_file& file);

// The revision of the application in the torrent; 0 when it holds none.
int offered_revision(const update_catalog& files);

// Where the file lies while it is downloaded, and where it goes once it is complete.
std::u16string source_path(const update_file& file);
std::u16string target_path(const update_file& file, const update_places& places);

}  // namespace tarnel
