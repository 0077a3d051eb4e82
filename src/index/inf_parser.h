// Turns an .inf file into a pack's records: one for the file, and one for each manufacturer, model
// line and hardware ID that it declares.
#pragma once

#include <string>
#include <string_view>

#include "index/driverpack.h"

namespace tarnel {

// The largest .inf or .cat file that is read. The largest real ones have a few megabytes.
constexpr std::size_t MAX_INDEXED_FILE_SIZE = 32 << 20;

// The text of an ANSI or UTF-16 file in the ANSI code page.
std::string inf_to_ansi(std::string bytes);

// `folder` is the file's folder inside the pack: empty, or ending in a backslash. A file for which
// the memory does not suffice leaves no records, and marks the pack as incomplete.
void driverpack_indexinf(driverpack& pack, std::u16string_view folder, std::u16string_view name,
                         std::string bytes);
void driverpack_indexinf_ansi(driverpack& pack, std::u16string_view folder,
                              std::u16string_view name, std::string text);

}  // namespace tarnel
