// The compressed block of snapshots and index files, and the head that both put before it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

constexpr std::size_t FILE_HEAD_SIZE = 7;
constexpr std::uint32_t LZMA86_DICTIONARY_SIZE = 8 << 20;

// The magic "TRW" and the format's version.
std::string file_head(std::int32_t version);
// The version in a file's head; nothing when the file is too short or has another magic.
std::optional<std::int32_t> file_version(std::string_view file);

// Nothing when the memory runs out.
std::optional<std::string> lzma86_encode_buf(std::string_view data);

// Nothing unless the block decodes to exactly the size it announces. A size above `max_size`, or
// more than a block of this length can hold, is refused before anything is allocated.
std::optional<std::string> lzma86_decode_buf(std::string_view block, std::size_t max_size);

}  // namespace tarnel
