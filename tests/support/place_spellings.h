// Spellings of one place: the folder "Data Files\_idx" in a test's current folder, and of a file
// "opts.txt" beside it that is yet to be made. Every decision that is made by a path is tested
// against all of them, and must take each for that place.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/codepage.h"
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

#ifdef _WIN32
// The path as the host names it under Wine, such as "/tmp/x"; empty elsewhere.
inline std::u16string host_spelling(std::u16string_view path) {
  using unix_name = char*(CDECL*)(const wchar_t*);
  const auto host_name = reinterpret_cast<unix_name>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
  char* const name =
      host_name ? host_name(std::wstring(path.begin(), path.end()).c_str()) : nullptr;
  if (!name) return {};
  std::u16string host = from_utf8(name);
  HeapFree(GetProcessHeap(), 0, name);
  return host;
}

// Wine's names of the host's files in the system's own space: "\??\unix\tmp\x" and
// "\\?\unix\tmp\x" are "/tmp/x". Empty elsewhere.
inline std::vector<std::u16string> host_names_in_system_space(std::u16string_view path) {
  std::u16string host = host_spelling(path);
  if (host.empty()) return {};
  std::ranges::replace(host, u'/', u'\\');
  return {u"\\??\\unix" + host, u"\\\\?\\unix" + host};
}
#endif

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
  // The system's own name, which CreateFileW opens as it stands, and a device path, which Windows
  // roots at its prefix: "\\.\C:\..\C:\x" is "\\.\C:\x".
  rows.push_back({u"\\??\\" + stick.path(PLACE), true});
  const std::u16string drive = stick.path().substr(0, 2);
  rows.push_back({u"\\\\.\\" + drive + u"\\..\\" + stick.path(PLACE), false});
  // Wine reads a leading "/" as a path of the host's, and opens the host's files by its own names.
  if (std::u16string host = host_spelling(stick.path(PLACE)); !host.empty()) {
    rows.push_back({std::move(host), true});
  }
  for (std::u16string& name : host_names_in_system_space(stick.path(PLACE))) {
    rows.push_back({std::move(name), true});
  }
  const std::u16string folder = stick.path(u"Data Files");
  wchar_t short_name[MAX_PATH];
  if (GetShortPathNameW(std::wstring(folder.begin(), folder.end()).c_str(), short_name, MAX_PATH)) {
    const std::u16string shorter(short_name, short_name + wcslen(short_name));
    if (!shorter.ends_with(u"Data Files")) rows.push_back({join_path(shorter, u"_idx"), true});
  }
#endif
  return rows;
}

// The place's path behind roots that the judgement does not know and where nothing opens: each is
// a place of its own, which no other path leads to and no folder holds.
inline std::vector<std::u16string> spellings_in_unknown_spaces(const temp_folder& stick) {
  const std::u16string place = stick.path(PLACE);
  const std::u16string below_root = place.substr(place.find(u'\\') + 1);
  return {u"\\??\\unknown\\" + below_root,
          u"\\\\?\\Volume{00000000-0000-0000-0000-000000000000}\\" + below_root,
          u"\\??\\GLOBALROOT\\Device\\Unknown\\" + below_root};
}

inline constexpr std::u16string_view FILE_PLACE = u"Data Files\\opts.txt";

// Spellings of the file FILE_PLACE, with the links that lead to it while it does not exist where
// links can be made: the file's unnamed stream, a link to it, and a chain of links.
inline std::vector<std::u16string> spellings_of_file(const temp_folder& stick) {
  mkdir_r(stick.path(u"Data Files"));
  std::vector<std::u16string> rows = {u"Data Files\\opts.txt::$DATA",
                                      u"Data Files\\OPTS.TXT::$data", u"Data Files\\opts.txt:$DATA",
                                      stick.path(u"Data Files\\opts.txt::$DATA")};
  std::error_code failure;
  std::filesystem::create_symlink("opts.txt", host_form(stick.path(u"Data Files\\link.txt")),
                                  failure);
  if (!failure) {
    std::filesystem::create_symlink(host_form(stick.path(u"Data Files\\link.txt")),
                                    host_form(stick.path(u"chain")));
    rows.push_back(u"Data Files\\link.txt");
    rows.push_back(u"chain");
    rows.push_back(stick.path(u"chain::$DATA"));
  }
  return rows;
}

}  // namespace tarnel
