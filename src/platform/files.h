// Files and folders. Paths are written with backslashes on every system.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/unique_any.h"

namespace tarnel {

inline void close_file(std::FILE* file) {
  std::fclose(file);
}
using unique_file = unique_any<std::FILE*, close_file>;

// A Windows error code (errno on Linux); 0 is success.
using system_code = std::uint32_t;

// The functions of this group leave the cause of a failure in errno.
unique_file open_file(std::u16string_view path, const char* mode);
// The whole file; one of more than `max_size` bytes fails with EFBIG.
std::optional<std::string> read_file(std::u16string_view path, std::size_t max_size);
// The first `count` bytes, or fewer when the file is shorter.
std::optional<std::string> read_file_start(std::u16string_view path, std::size_t count);
// Writes beside the target and renames over it, so that the target is always whole: old or new.
[[nodiscard]] bool replace_file(std::u16string_view path, std::string_view contents);
// One level; EEXIST when the name is taken.
bool make_folder(std::u16string_view path);

void release_folder(void* folder);
using held_folder = unique_any<void*, release_folder>;

// Makes one level that only administrators may change, if the program runs as one, and that cannot
// be renamed or removed while it is held. Null when the name is taken, or on any other failure.
held_folder make_protected_folder(std::u16string_view path);

// Both replace an existing target only once the new file is whole, across volumes too.
[[nodiscard]] system_code copy_file(std::u16string_view from, std::u16string_view to);
[[nodiscard]] system_code move_file(std::u16string_view from, std::u16string_view to);

// Whether a file is named like those that are written beside a target. A killed run may leave one.
bool is_draft_name(std::u16string_view name);
// The target of a file that has exactly the name of one of its drafts; nothing for any other file.
std::optional<std::u16string_view> draft_target(std::u16string_view path);
// Deletes the drafts of an existing target that runs which ended while they wrote it left behind.
void remove_drafts(std::u16string_view target);

// Makes an empty file where the name is free; false when it is taken, or on any other failure.
bool make_empty_file(std::u16string_view path);

bool delete_file(std::u16string_view path);
bool remove_empty_folder(std::u16string_view path);
// Removes a file, or a folder with all that is in it. A link is removed, never followed.
bool remove_tree(std::u16string_view path);

struct file_info {
  bool is_folder = false;
  bool is_link = false;  // a symbolic link or a junction
  bool is_hidden = false;
  std::uint64_t size = 0;
};

struct folder_entry : file_info {
  std::u16string name;
};

std::optional<file_info> query_file(std::u16string_view path);
bool path_exists(std::u16string_view path);
bool is_folder(std::u16string_view path);

// In the file system's order, without "." and ".."; empty when the folder cannot be listed.
std::vector<folder_entry> list_folder(std::u16string_view folder);

// Whether the system takes the path as it stands: "\\?\" and "\??\", which names the system's
// own space directly.
bool is_verbatim_path(std::u16string_view path);

// Absolute and without "." or "..", as the system makes it; the file need not exist. A verbatim
// path is kept.
std::u16string full_path(std::u16string_view path);

// As full_path, with every element that exists in its long spelling: no short name such as
// "SETTIN~1.CFG" is left in it. The letter case is the caller's.
std::u16string long_path(std::u16string_view path);

// False when the volume of the path is read-only; true when it cannot be asked.
bool can_write(std::u16string_view path);

}  // namespace tarnel
