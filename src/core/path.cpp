#include "core/path.h"

#include <algorithm>
#include <cerrno>

#include "core/log.h"
#include "core/text.h"
#include "platform/files.h"
#include "platform/places.h"

namespace tarnel {
namespace {

constexpr std::u16string_view SEPARATORS = u"\\/";

bool is_bare_drive(std::u16string_view path) {
  return path.size() == 2 && path[1] == u':';
}

// Windows opens a device for these names in any folder and with any extension, and 7-Zip puts a '_'
// before them, COM0 and LPT0 included.
bool is_device_name(std::u16string_view name) {
  name = name.substr(0, name.find(u'.'));
  const std::u16string stem = uppercased(name.substr(0, name.find_last_not_of(u' ') + 1));
  if (stem == u"CON" || stem == u"PRN" || stem == u"AUX" || stem == u"NUL") return true;
  return stem.size() == 4 && (stem.starts_with(u"COM") || stem.starts_with(u"LPT")) &&
         is_digit(stem.back());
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

// Where the first folder that could be created begins: "\\server\share" cannot.
std::size_t skip_share(std::u16string_view path) {
  if (!path.starts_with(u"\\\\")) return 0;
  const std::size_t share = path.find(u'\\', 2);
  return share == path.npos ? path.size() : std::min(path.find(u'\\', share + 1), path.size());
}

void make_level(std::u16string_view folder) {
  if (is_bare_drive(folder) || is_folder(folder) || make_folder(folder)) return;
  const int cause = errno;
  // Another thread may have made it meanwhile.
  if (!is_folder(folder)) log_err("ERROR in mkdir_r(): failed _wmkdir(%ws,%d)\n", folder, cause);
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

void mkdir_r(std::u16string_view given) {
  // Each level costs the system a look at the whole text before it: "x\..\" is not made.
  const std::u16string path = without_climbs(given);
  for (std::size_t end = skip_share(path); end < path.size();) {
    end = std::min(path.find_first_of(SEPARATORS, end + 1), path.size());
    make_level(path.substr(0, end));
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
