// Makes 7z archives for tests, with the system's 7zz.
#pragma once

#include <cstdlib>
#include <map>

#include "platform/codepage.h"
#include "support/temp_folder.h"

namespace tarnel {

// Contents by path.
using file_set = std::map<std::u16string, std::string>;

inline std::string host_path(std::u16string_view path) {
  std::string bytes = to_utf8(path);
  std::ranges::replace(bytes, '\\', '/');
  return bytes;
}

// `path` is absolute, and `switches` are 7-Zip's, such as "-ms=off".
inline void make_pack(std::u16string_view path, const file_set& files,
                      std::string_view switches = "") {
  const temp_folder source;
  for (const auto& [name, contents] : files) source.write(name, contents);
  delete_file(path);
  const std::string command =
      format_text("cd '%s' && LC_ALL=C.UTF-8 7zz a -t7z -bso0 -bsp0 %s '%s' .",
                  host_path(source.path()), switches, host_path(path));
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Turns over the bits of one byte.
inline void damage_file(std::u16string_view path, std::size_t offset) {
  std::string bytes = read_file(path, SIZE_MAX).value();
  bytes.at(offset) ^= '\xFF';
  ASSERT_TRUE(replace_file(path, bytes));
}

}  // namespace tarnel
