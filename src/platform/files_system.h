// The steps of files.h that each system does its own way and that only this folder uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/files.h"

namespace tarnel {

// What tells an existing file or folder from every other, by whatever path it is reached.
struct file_id {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool operator==(const file_id&) const = default;
};
// The running program's file, in a spelling that the system opens.
std::u16string running_program();

// Through links; nothing when the file cannot be opened.
std::optional<file_id> identify(std::u16string_view path);
// The full path of what the system opens, as it names it after every link; nothing where it cannot
// be opened or the system does not say.
std::optional<std::u16string> final_path(std::u16string_view path);
// What a link holds, relative to its folder or not, also where nothing is there: the place that
// its target would be. Nothing for what is no link.
std::optional<std::u16string> link_target(std::u16string_view path);

#ifndef _WIN32
// How often this process has asked the file system about a path. The portable tests count these to
// see that a judgement looks at each level of a path once.
std::size_t lookups_made();
#endif

// Fails with EEXIST when the name is taken.
unique_file create_new_file(std::u16string_view path);
bool flush_to_disk(std::FILE* file);
// Replaces the target in one step; fails across volumes.
system_code rename_file(std::u16string_view from, std::u16string_view to);
bool is_other_volume(system_code rename_failure);
// Overwrites the target and has it on the disk before it returns.
system_code copy_contents(std::u16string_view from, std::u16string_view to);
system_code last_system_code();

}  // namespace tarnel
