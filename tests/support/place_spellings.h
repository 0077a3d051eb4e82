// Spellings of one place: the folder "Data Files\_idx" in a test's current folder. Every decision
// that is made by a path is tested against all of them, and must take each for that folder.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/temp_folder.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace tarnel {

inline constexpr std::u16string_view PLACE = u"Data Files\\_idx";
inline constexpr std::u16string_view PLACE_LINK = u"link";  // leads to "Data Files"

inline std::filesystem::path host_form(std::u16string path) {
#ifndef _WIN32
  std::ranges::replace(path, u'\\', u'/');
#endif
  return std::filesystem::path{path};
}

struct spelling {
  std::u16string text;
  bool is_exact;  // whether every name means only itself, with no "." or ".." among them
};

// Makes the place in the stick, which relative spellings take to be the current folder, with a
// linked folder to the one above it where links can be made. Wine makes none: the end-to-end tests
// give it links of the host's.
inline std::vector<spelling> spellings_of_place(const temp_folder& stick) {
  mkdir_r(stick.path(PLACE));
  std::u16string slashed = stick.path(PLACE);
  std::ranges::replace(slashed, u'\\', u'/');
  mkdir_r(stick.path(u"Data Files\\new"));  // Linux follows ".." only from a folder that exists
  std::vector<spelling> rows = {
      {u"Data Files\\_idx", true},   {u"Data Files/_idx", true},
      {u"Data Files\\_idx\\", true}, {u".\\Data Files\\_idx", false},
      {u"Data Files\\\\_idx", true}, {u"Data Files\\new\\..\\_idx", false},
      {std::move(slashed), true},    {stick.path(PLACE), true},
  };
  std::error_code failure;
  std::filesystem::create_directory_symlink(host_form(stick.path(u"Data Files")),
                                            host_form(stick.path(PLACE_LINK)), failure);
  if (!failure) rows.push_back({join_path(stick.path(PLACE_LINK), u"_idx"), true});
#ifdef _WIN32
  // Linux keeps letter case and closing dots, and has no prefix and no short names.
  rows.push_back({u"DATA FILES\\_IDX", true});
  rows.push_back({u"Data Files.\\_idx", false});
  rows.push_back({u"Data Files\\_idx. ", false});
  rows.push_back({u"\\\\?\\" + stick.path(PLACE), true});
  const std::u16string folder = stick.path(u"Data Files");
  wchar_t short_name[MAX_PATH];
  if (GetShortPathNameW(std::wstring(folder.begin(), folder.end()).c_str(), short_name, MAX_PATH)) {
    const std::u16string shorter(short_name, short_name + wcslen(short_name));
    if (!shorter.ends_with(u"Data Files")) rows.push_back({join_path(shorter, u"_idx"), true});
  }
#endif
  return rows;
}

}  // namespace tarnel
