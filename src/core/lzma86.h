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

// Nothing when the memory runs out. Encodes the data with the x86 filter, which makes the targets
// of calls and jumps absolute, and without it, and keeps the shorter block.
std::optional<std::string> lzma86_encode_buf(std::string_view data);

// The two passes of lzma86_encode_buf, which may run at once.
enum class x86_filter : bool { off, on };
std::optional<std::string> lzma86_encode_buf(std::string_view data, x86_filter filter);

// The block that lzma86_encode_buf gives, out of the data's two passes: the plain one unless the
// filtered one is shorter. Nothing unless both were made.
std::optional<std::string> lzma86_shorter(std::optional<std::string> plain,
                                          std::optional<std::string> filtered);

// Nothing unless the block decodes to exactly the size it announces. A size above `max_size`, or
// more than a block of this length can hold, is refused before anything is allocated.
std::optional<std::string> lzma86_decode_buf(std::string_view block, std::size_t max_size);

}  // namespace tarnel
