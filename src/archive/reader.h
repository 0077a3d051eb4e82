// Reads chosen files out of a 7z archive. The archive is streamed, so that a solid block of any
// size needs no more memory than its dictionary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// Paths are those inside the archive, with backslashes.
class archive_consumer {
 public:
  // Asked for every file before any is read. A wanted file is held in memory whole.
  virtual bool wants(std::u16string_view path, std::uint64_t size) = 0;
  // In the archive's order, and only for files that passed their checksum.
  virtual void take(std::u16string_view path, std::string bytes) = 0;

 protected:
  ~archive_consumer() = default;
};

// Returns what went wrong first, if anything did. The files that could be read are handed over all
// the same.
[[nodiscard]] std::optional<std::u16string> read_archive(std::u16string_view path,
                                                         archive_consumer& consumer);

// The largest dictionary that the archive's decoders need, as its headers tell; nothing when the
// headers cannot be read. Reading the archive needs about this much memory, whatever its size.
std::optional<std::uint64_t> archive_dictionary_size(std::u16string_view path);

}  // namespace tarnel
