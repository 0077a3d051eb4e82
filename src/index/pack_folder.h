// The files of the driver-pack folder that matter: packs, and loose .inf and .cat files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

enum class driver_file { pack, inf, catalog };

// By the extension; nothing for any other file.
std::optional<driver_file> driver_file_kind(std::u16string_view name);

struct found_file {
  driver_file kind;
  std::u16string folder;     // as walked: "drivers\a\b"
  std::u16string subfolder;  // the part below the root: "\a\b", or empty
  std::u16string name;
};

// Depth first, in the file system's order. Links are followed unless they lead in a circle.
std::vector<found_file> collection_scanfolder(std::u16string_view root);

}  // namespace tarnel
