// The steps of files.h that each system does its own way and that only this folder uses.
#pragma once

#include "platform/files.h"

namespace tarnel {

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
