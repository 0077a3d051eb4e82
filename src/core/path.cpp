#include "core/path.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include "core/log.h"
#include "core/text.h"
#include "platform/files.h"
#include "platform/long_path_mark.h"
#include "platform/places.h"

namespace tarnel {
namespace {

constexpr std::u16string_view SEPARATORS = u"\\/";

bool is_bare_drive(std::u16string_view path) {
  return path.size() == 2 && path[1] == u':';
}

// Windows opens a device for these names in any folder, also with an extension or blanks after
// them, and a superscript one, two or three numbers a port as a digit does. 7-Zip puts a '_' before
// CON, PRN, AUX, NUL and the ports with a digit, COM0 and LPT0 included.
bool is_device_name(std::u16string_view name) {
  constexpr std::array<std::u16string_view, 6> DEVICES = {u"CON", u"PRN",    u"AUX",
                                                          u"NUL", u"CONIN$", u"CONOUT$"};
  constexpr std::u16string_view PORT_NUMBERS = u"0123456789¹²³";
  name = name.substr(0, name.find(u'.'));
  const std::u16string stem = uppercased(name.substr(0, name.find_last_not_of(u' ') + 1));
  if (std::ranges::find(DEVICES, stem) != DEVICES.end()) return true;
  return stem.size() == 4 && (stem.starts_with(u"COM") || stem.starts_with(u"LPT")) &&
         PORT_NUMBERS.find(stem.back()) != PORT_NUMBERS.npos;
}

// Windows drops the dots and blanks that close a name and 7-Zip turns them into '_', so such a name
// means another folder to each of them: "." and ".." among others.
bool ends_in_trimmed_mark(std::u16string_view name) {
  return trimmed_name(name).size() != name.size();
}

// A name that 7-Zip writes as it stands, and Windows too.
bool is_plain_name(std::u16string_view name) {
  return !name.empty() && !ends_in_trimmed_mark(name) &&
         name.find_first_of(u":*?\"<>|") == name.npos && !is_device_name(name) &&
         std::ranges::none_of(name, [](char16_t c) { return c < u' '; });
}

// The empty name after a closing separator is not tested.
bool every_name(std::u16string_view path, bool (*test)(std::u16string_view)) {
  while (!path.empty()) {
    const std::size_t end = std::min(path.find_first_of(SEPARATORS), path.size());
    if (!test(path.substr(0, end))) return false;
    path.remove_prefix(std::min(end + 1, path.size()));
  }
  return true;
}

// "\\.\", with slashes either way.
bool is_device_path(std::u16string_view path) {
  return path.size() >= 4 && path[2] == u'.' && SEPARATORS.find(path[0]) != SEPARATORS.npos &&
         SEPARATORS.find(path[1]) != SEPARATORS.npos && SEPARATORS.find(path[3]) != SEPARATORS.npos;
}

bool make_level(std::u16string_view folder) {
  if (is_bare_drive(folder) || is_folder(folder) || make_folder(folder)) return true;
  const int cause = errno;
  // Another thread may have made it meanwhile.
  if (is_folder(folder)) return true;
  log_err("ERROR in mkdir_r(): failed _wmkdir(%ws,%d)\n", folder, cause);
  return false;
}

}  // namespace

std::u16string join_path(std::u16string_view folder, std::u16string_view name) {
  std::u16string path{folder};
  if (!path.ends_with(u'\\')) path += u'\\';
  return path.append(name);
}

std::u16string_view folder_part(std::u16string_view path) {
  const std::size_t last = path.rfind(u'\\');
  return path.substr(0, last == path.npos ? 0 : last);
}

std::u16string_view name_part(std::u16string_view path) {
  return path.substr(path.rfind(u'\\') + 1);
}

bool is_plain_relative_path(std::u16string_view path) {
  return every_name(path, is_plain_name);
}

bool is_plain_file_name(std::u16string_view name) {
  return name.find_first_of(SEPARATORS) == name.npos && is_plain_name(name);
}

bool is_exact_path(std::u16string_view path) {
  return every_name(path, [](std::u16string_view name) { return !ends_in_trimmed_mark(name); });
}

void mkdir_r(std::u16string_view path) {
  // Each level costs the system a look at the whole text before it: "x\..\" is not made. What
  // begins with a separator is the system's to read, and the levels of a device's path are those
  // of its full path, which the system makes once: "\\.\C:\..\C:\" is "\\.\C:\". The C runtime's
  // folder functions take "\\?\" where "\??\" is given.
  const std::u16string shorter = without_climbs(with_long_path_mark(path));
  const std::u16string full = is_device_path(shorter) ? full_path(shorter) : std::u16string{};
  const std::u16string& levels = full.empty() ? shorter : full;
  if (is_folder(levels)) return;
  for (std::size_t end = root_size(levels); end < levels.size();) {
    end = std::min(levels.find_first_of(SEPARATORS, end + 1), levels.size());
    // Nothing below a folder that cannot be made can be made either: it is logged once.
    if (!make_level(levels.substr(0, end))) return;
  }
}

void mkdir_r_writable(std::u16string_view path) {
  if (is_bare_drive(path)) return;
  if (can_write(path)) {
    mkdir_r(path);
  } else {
    log_err("ERROR in mkdir_r(): Write-protected,'%ws'\n", path);
  }
}

}  // namespace tarnel
