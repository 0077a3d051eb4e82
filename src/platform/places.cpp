#include "platform/places.h"

#include <algorithm>
#include <optional>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/files_system.h"

namespace tarnel {
namespace {

constexpr std::u16string_view PARENT = u"..";

bool is_separator(char16_t c) {
  return c == u'\\' || c == u'/';
}

bool is_drive(std::u16string_view path) {
  return path.size() >= 2 && path[1] == u':' &&
         ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z'));
}

// "\\?\C:\x" and "\\.\C:\x" are "C:\x", "\\?\UNC\server\share" is "\\server\share". Other names
// in those spaces, such as a volume's, are left as they are.
std::u16string without_prefix(std::u16string_view path) {
  constexpr std::u16string_view UNC = u"UNC";
  const bool has_prefix =
      path.size() >= 4 && is_separator(path[0]) && is_separator(path[3]) &&
      (path.substr(1, 2) == u"\\?" || path.substr(1, 2) == u"??" || path.substr(1, 2) == u"\\.");
  if (!has_prefix) return std::u16string{path};
  const std::u16string_view rest = path.substr(4);
  if (is_drive(rest)) return std::u16string{rest};
  if (rest.size() > UNC.size() && is_separator(rest[UNC.size()]) &&
      std::equal(UNC.begin(), UNC.end(), rest.begin(),
                 [](char16_t a, char16_t b) { return upper_case(a) == upper_case(b); })) {
    return u"\\" + std::u16string{rest.substr(UNC.size())};
  }
  return std::u16string{path};
}

std::size_t next_separator(std::u16string_view path, std::size_t at) {
  while (at < path.size() && !is_separator(path[at])) ++at;
  return at;
}

struct split_path {
  std::u16string root;  // "C:\", "C:", "\", "\\server\share\" or empty
  std::vector<std::u16string_view> names;
  bool has_closing_separator = false;
};

split_path split(std::u16string_view path) {
  split_path parts;
  std::size_t at = 0;
  if (path.size() >= 2 && is_separator(path[0]) && is_separator(path[1])) {
    // A share: "\\server\share" is the root, and ".." cannot leave it.
    parts.root = u"\\\\";
    at = 2;
    for (int level = 0; level < 2 && at < path.size(); ++level) {
      const std::size_t end = next_separator(path, at);
      parts.root.append(path.substr(at, end - at)).push_back(u'\\');
      at = std::min(end + 1, path.size());
    }
  } else if (is_drive(path)) {
    parts.root = path.substr(0, 2);
    at = 2;
  }
  if (at < path.size() && is_separator(path[at]) && !parts.root.ends_with(u'\\')) {
    parts.root.push_back(u'\\');
  }
  while (at < path.size()) {
    const std::size_t end = next_separator(path, at);
    if (end > at) parts.names.push_back(path.substr(at, end - at));
    at = end + 1;
  }
  parts.has_closing_separator = !parts.names.empty() && is_separator(path.back());
  return parts;
}

// Inside a path Windows drops a single closing dot: "a." is "a", while "a.." and "..." stay.
std::u16string_view inner_name(std::u16string_view name) {
  if (name.ends_with(u'.') && !name.ends_with(u"..")) name.remove_suffix(1);
  return name;
}

std::vector<std::u16string_view> names_of(std::u16string_view plain) {
  std::vector<std::u16string_view> names;
  for (std::size_t at = 0; at < plain.size();) {
    const std::size_t end = std::min(plain.find(u'\\', at), plain.size());
    if (end > at) names.push_back(plain.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

// Where the names begin that may be taken away to reach a folder above.
std::size_t root_size(std::u16string_view full) {
  if (full.starts_with(u"\\\\")) {
    std::size_t at = full.find(u'\\', 2);
    if (at != full.npos) at = full.find(u'\\', at + 1);
    return at == full.npos ? full.size() : at + 1;
  }
  if (is_drive(full)) return std::min<std::size_t>(3, full.size());
  return full.starts_with(u'\\') ? 1 : 0;
}

// A path cut into the nearest place above it that exists, and the names that follow that place.
struct located {
  std::optional<file_id> anchor;
  std::u16string rest;  // keys of the names, each after a backslash
};

located locate(const std::u16string& full) {
  const std::size_t root = root_size(full);
  located place;
  for (std::size_t end = full.size(); end >= root && end > 0;) {
    std::u16string above = full.substr(0, end);
    if (above.ends_with(u':')) above.push_back(u'\\');  // a bare drive is its root here
    if ((place.anchor = identify(above))) {
      for (const std::u16string_view name : names_of(std::u16string_view{full}.substr(end))) {
        place.rest.append(u"\\").append(name_key(name));
      }
      return place;
    }
    if (end == root) break;
    const std::size_t separator = full.rfind(u'\\', end - 1);
    end = separator == full.npos || separator < root ? root : separator;
  }
  return place;
}

}  // namespace

std::u16string_view trimmed_name(std::u16string_view name) {
  const std::size_t kept = name.find_last_not_of(u". ");
  return name.substr(0, kept == name.npos ? 0 : kept + 1);
}

std::u16string plain_spelling(std::u16string_view path) {
  const std::u16string text = without_prefix(path);
  const split_path parts = split(text);
  // Only a relative path, on the current drive or another, can lead above where it starts.
  const bool is_relative = !parts.root.ends_with(u'\\');
  std::vector<std::u16string_view> names;
  for (std::size_t i = 0; i < parts.names.size(); ++i) {
    const std::u16string_view given = parts.names[i];
    if (given == u".") continue;
    if (given == PARENT) {
      if (!names.empty() && names.back() != PARENT) {
        names.pop_back();
      } else if (is_relative) {
        names.push_back(PARENT);
      }
      continue;
    }
    const bool is_last = i + 1 == parts.names.size() && !parts.has_closing_separator;
    const std::u16string_view name = is_last ? trimmed_name(given) : inner_name(given);
    if (!name.empty()) names.push_back(name);
  }

  std::u16string plain = parts.root;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) plain.push_back(u'\\');
    plain.append(names[i]);
  }
  // A share's root closes with no backslash; a drive's root and the current drive's keep theirs.
  if (names.empty() && plain.starts_with(u"\\\\") && plain.size() > 2) plain.pop_back();
  return plain.empty() ? u"." : plain;
}

std::u16string name_key(std::u16string_view name) {
  std::u16string key{name};
  std::ranges::transform(key, key.begin(), upper_case);
  return key;
}

std::vector<std::u16string> given_names(std::u16string_view path) {
  const std::u16string plain = plain_spelling(path);
  const std::vector<std::u16string_view> given = names_of(plain);
  // The long spelling holds the folders above a relative path too: only the given ones are taken.
  const std::u16string longer = long_path(plain);
  const std::vector<std::u16string_view> long_names = names_of(longer);
  const auto own = static_cast<std::size_t>(std::ranges::count_if(
      given, [](std::u16string_view name) { return name != PARENT && name != u"."; }));
  std::vector<std::u16string> names;
  if (own > long_names.size()) {
    names.assign(given.begin(), given.end());
  } else {
    names.assign(long_names.end() - static_cast<std::ptrdiff_t>(own), long_names.end());
  }
  return names;
}

bool same_place(std::u16string_view first, std::u16string_view second) {
  const std::u16string a = full_path(plain_spelling(first));
  const std::u16string b = full_path(plain_spelling(second));
  // The same names are the same place, also where nothing of either path can be asked. A folder
  // that tells letter case apart, as Linux does, is thus taken for one place: the careful side
  // of every decision made here.
  if (name_key(long_path(a)) == name_key(long_path(b))) return true;
  const located above_a = locate(a);
  const located above_b = locate(b);
  return above_a.anchor && above_a.anchor == above_b.anchor && above_a.rest == above_b.rest;
}

}  // namespace tarnel
