// Where a path leads, as the system that runs the program finds it. Every decision that rests on a
// path asks here, so that no spelling of a place can pass for another place: slashes either way,
// "\\?\", "\??\" and "\\.\", "." and "..", doubled and closing separators, letter case, short
// names, links (those that lead nowhere too), a file's unnamed stream, substituted and mapped
// drives, and the host's own paths under Wine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The path as Windows reads its text before it looks at the disk: backslashes only, without "\\?\",
// doubled or closing separators, "." and "..", and without the dots that Windows drops from a name
// (a single one inside the path, and every dot and blank at its end). A closing separator stays
// only where it keeps a last name's dots and blanks. A relative path stays relative, keeping the
// ".." that lead above it; "." stands for the empty one. A path that keeps its prefix ("\\?\" or
// "\\.\"), such as a volume's, only has its slashes turned.
std::u16string plain_spelling(std::u16string_view path);

// A relative path, or one on a drive, in its plain spelling: so "x\..\y" is "y", as the system
// reads it, and a long climb costs the system nothing. What begins with a separator stays as it
// is: Wine reads a leading "/" as a path of the host's.
std::u16string without_climbs(std::u16string_view path);

// What Windows makes of a name that ends a path: the dots and blanks that close it are dropped, so
// "." and ".." become empty.
std::u16string_view trimmed_name(std::u16string_view name);

// How much of a path is its root, which ".." cannot leave and no folder is made of: "C:\" (or "C:"
// before a path relative to that drive's current folder), "\\server\share\", the same after "\\?\",
// and a first name of the system's own space that is neither, such as the host's root "\??\unix\"
// under Wine. Never the current drive's for these.
std::size_t root_size(std::u16string_view full);

// Two names stand for the same file of one folder when their keys are equal.
std::u16string name_key(std::u16string_view name);

// The names along the path as it is given, in the plain spelling, each one that exists in its long
// spelling: "DATA~1/_idx" gives "data" and "_idx". Nothing of the folders above a relative path.
std::vector<std::u16string> given_names(std::u16string_view path);

// Whether the two paths lead to the same place. Neither need exist: the system makes each one's
// full path, the nearest existing folder above each is compared by identity, and what follows it
// by name. Paths whose names differ only in letter case count as one place even where the file
// system tells them apart. Each level of a path is asked about once, from the root down.
bool same_place(std::u16string_view first, std::u16string_view second);

// The folder that holds the running program, as the judgements here take it: also where the
// program was started by a path with a prefix, such as "\\?\unix\..." under Wine.
std::u16string program_folder();

// Whether the path leads to the root of a drive or of a share, as the system finds the folder that
// it opens: a link to a root leads to one.
bool is_root(std::u16string_view path);

// Whether the path lies below the folder, at any depth, as same_place judges the folders above it
// and with links on either side: a folder lies below those that hold the folder that it opens.
bool lies_below(std::u16string_view path, std::u16string_view folder);

}  // namespace tarnel
