// The index file of a pack, which spares later runs the reading of its archive.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "index/driverpack.h"

namespace tarnel {

// Whether a file of the index folder stands for a pack that need not be on this stick.
bool is_index_only_name(std::u16string_view name);

// "My Pack.7z" in the subfolder "\old packs" of the pack folder gives "My_Pack_old_packs".
std::u16string index_stem_of(std::u16string_view name, std::u16string_view subfolder);

std::u16string driverpack_getindexfilename(const driverpack& pack, std::u16string_view folder,
                                           std::u16string_view extension);

// Whether a name is one that driverpack_getindexfilename gives for an index file.
bool is_index_file_name(std::u16string_view name);

// Whether the file is named as an index file and begins as one of any version of the format does,
// so that the indexes of older releases are known too. Only the head of the file is read.
bool is_index_file(std::u16string_view path);

// The pack under the folder and name that the file records. Nothing when the file is missing,
// foreign, damaged or too large for the memory.
std::optional<driverpack> driverpack_loadindex(std::u16string_view path);

// The contents of the pack's index file; nothing when the memory runs out.
std::optional<std::string> driverpack_encodeindex(const driverpack& pack);

// Whether index files hold their image as an LZMA86 block, as the options ask by default.
bool are_indexes_packed();

// The contents of an index file around its payload, which is the image or its block. Nothing when
// there is no payload or the memory runs out.
std::optional<std::string> index_file_of(std::optional<std::string> payload);

}  // namespace tarnel
