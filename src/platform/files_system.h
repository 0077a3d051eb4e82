// The steps of files.h that each system does its own way and that only this folder uses.
#pragma once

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
// Through links; nothing when the file cannot be opened.
std::optional<file_id> identify(std::u16string_view path);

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
