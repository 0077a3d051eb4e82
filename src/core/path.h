// Paths as text, and the creation of whole folder paths.
#pragma once

#include <string>
#include <string_view>

namespace tarnel {

// The folder, one backslash, the name.
std::u16string join_path(std::u16string_view folder, std::u16string_view name);

// What stands before and after the last backslash; without one the folder part is empty.
std::u16string_view folder_part(std::u16string_view path);
std::u16string_view name_part(std::u16string_view path);

// Whether a path from outside (a pack, an index, a torrent, a snapshot) stays below the folder that
// it is joined to and means only itself: no drive, root, "..", stream, wildcard, quote, control
// character, device name or name that closes with a dot or a blank, nothing that 7-Zip would write
// under another name. The empty path and a closing backslash are allowed.
bool is_plain_relative_path(std::u16string_view path);
// The same for a single name, which must not be empty.
bool is_plain_file_name(std::u16string_view name);
// Whether a full path that the user chose means only itself: Windows would drop the dots and
// blanks that close a name, and so reach another file or folder.
bool is_exact_path(std::u16string_view path);

// Creates every folder along the path and logs each that cannot be made.
void mkdir_r(std::u16string_view path);
// The same, but a bare drive is left alone and a read-only volume is only logged.
void mkdir_r_writable(std::u16string_view path);

}  // namespace tarnel
