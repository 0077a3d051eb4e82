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

// "\\?\", "\\.\" or "\??\", with slashes either way, as they read once the slashes are turned.
bool has_prefix(std::u16string_view path) {
  return path.size() >= 4 && is_separator(path[0]) && is_separator(path[3]) &&
         ((is_separator(path[1]) && (path[2] == u'?' || path[2] == u'.')) ||
          path.substr(1, 2) == u"??");
}

// "\\?\C:\x" and "\\.\C:\x" are "C:\x", "\\?\UNC\server\share" is "\\server\share". Other names
// in those spaces, such as a volume's, keep their prefix, and so does a server named "?" or ".",
// which would read as a prefix once the first one is gone.
std::u16string without_prefix(std::u16string_view path) {
  constexpr std::u16string_view UNC = u"UNC";
  if (!has_prefix(path)) return std::u16string{path};
  const std::u16string_view rest = path.substr(4);
  if (is_drive(rest)) return std::u16string{rest};
  if (rest.size() > UNC.size() && is_separator(rest[UNC.size()]) &&
      std::equal(UNC.begin(), UNC.end(), rest.begin(),
                 [](char16_t a, char16_t b) { return upper_case(a) == upper_case(b); })) {
    std::u16string share = u"\\" + std::u16string{rest.substr(UNC.size())};
    if (!has_prefix(share)) return share;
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

// The names that Windows reads of a path, "." and ".." done with.
std::vector<std::u16string_view> plain_names(const split_path& parts) {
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
  return names;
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

}  // namespace

std::size_t root_size(std::u16string_view full) {
  // In the system's own space, where only a drive's or a share's root is known: another name there,
  // such as "\??\unix" or "\\?\Volume{...}", is a root of its own.
  if (has_prefix(full)) {
    const std::u16string plain = without_prefix(full);
    if (!has_prefix(plain)) return full.size() - plain.size() + root_size(plain);
    return std::min(next_separator(full, 4) + 1, full.size());
  }
  if (full.starts_with(u"\\\\")) {
    std::size_t at = full.find(u'\\', 2);
    if (at != full.npos) at = full.find(u'\\', at + 1);
    return at == full.npos ? full.size() : at + 1;
  }
  // "C:\", or "C:" alone where a path is relative to the drive's current folder.
  if (is_drive(full)) return full.size() > 2 && is_separator(full[2]) ? 3 : 2;
  return full.starts_with(u'\\') ? 1 : 0;
}

namespace {

// Windows follows no more links than this along one path.
constexpr int MAX_LINKS = 63;

// Above the first level that opens, the system's own space may hold names that are no files: its
// "\??\GLOBALROOT\Device\HarddiskVolume1" is a volume. Deeper names are files, or nothing.
constexpr int MAX_OBJECT_LEVELS = 4;

// Windows opens a file's unnamed stream, "x::$DATA", as the file, and "x:s:$DATA" as the stream
// "x:s".
std::u16string_view without_data_type(std::u16string_view path) {
  constexpr std::u16string_view DATA = u":$DATA";
  const std::size_t name = path.rfind(u'\\') + 1;  // 0 without a backslash
  if (path.size() - name <= DATA.size() ||
      name_key(path.substr(path.size() - DATA.size())) != name_key(DATA)) {
    return path;
  }
  path.remove_suffix(DATA.size());
  if (path.size() - name > 1 && path.ends_with(u':')) path.remove_suffix(1);
  return path;
}

// The full path as the system that runs the program reads it, where it does so otherwise than the
// text: Wine reads a leading "/" as the host's, and "\\.\C:\..\D:" is "D:".
std::u16string system_path(std::u16string_view path) {
  if (is_verbatim_path(path)) return std::u16string{without_data_type(plain_spelling(path))};
  const std::u16string shorter = without_climbs(path);
  const std::u16string full = full_path(shorter);
  return std::u16string{without_data_type(plain_spelling(full.empty() ? shorter : full))};
}

bool is_absolute(std::u16string_view path) {
  return is_drive(path) || (!path.empty() && is_separator(path.front()));
}

// Where a path leads: the levels of it that exist, each asked once from the root down, and the
// names that follow the deepest.
struct place {
  std::u16string path;          // as the system reads it
  std::size_t existing = 0;     // the length of the deepest level that exists
  std::vector<file_id> levels;  // that level and each above it, the root first
  std::u16string rest;          // keys of the names that follow it, each after a backslash
};

place find_place(std::u16string_view given, std::optional<int> links);

// The place as the system names what it opens of it, also where that is not what the path says.
place as_the_system_names_it(place found, int links);

// Wherever a link stands along the path, the system goes on from where it leads, also when nothing
// is there. Without `links`, the path's own names are kept. Where nothing opens along a path whose
// root is unknown, it is a place of its own, which only its own text leads to.
place find_place(std::u16string_view given, std::optional<int> links) {
  place found{.path = system_path(given), .existing = 0, .levels = {}, .rest = {}};
  const std::u16string& full = found.path;
  const std::size_t root = root_size(full);
  const bool passes_over_objects = has_prefix(full);
  int passed = 0;
  for (std::size_t end = root; end > 0;) {
    std::u16string level = full.substr(0, end);
    if (level.ends_with(u':')) level.push_back(u'\\');  // a bare drive is its root here
    const std::optional<std::u16string> target =
        links && end > root ? link_target(level) : std::nullopt;
    if (target) {
      if (*links == MAX_LINKS) break;
      const std::u16string beside = level.substr(0, level.rfind(u'\\') + 1) + *target;
      return find_place((is_absolute(*target) ? *target : beside) + full.substr(end), *links + 1);
    }
    const std::optional<file_id> known = identify(level);
    if (known) {
      found.levels.push_back(*known);
      found.existing = end;
    } else if (!found.levels.empty() || !passes_over_objects || ++passed >= MAX_OBJECT_LEVELS) {
      break;
    }
    if (end == full.size()) break;
    end = std::min(full.find(u'\\', end == root ? root : end + 1), full.size());
  }
  const std::u16string_view tail = std::u16string_view{full}.substr(found.existing);
  for (const std::u16string_view name : names_of(tail)) {
    found.rest.append(u"\\").append(name_key(name));
  }
  if (!links || found.existing == 0 || *links >= MAX_LINKS) return found;
  return as_the_system_names_it(std::move(found), *links);
}

place as_the_system_names_it(place found, int links) {
  // The system names what it opened without the links that it went through, also those that the
  // walk cannot read (the host's under Wine), and so the folders above it as it finds them.
  const std::u16string reached = found.path.substr(0, found.existing);
  const std::optional<std::u16string> real = final_path(reached);
  if (!real || name_key(system_path(*real)) == name_key(reached)) return found;
  const std::u16string_view tail = std::u16string_view{found.path}.substr(found.existing);
  place named = find_place(*real, links + 1);
  if (!tail.empty() && !named.path.ends_with(u'\\') && !is_separator(tail.front())) {
    named.path.push_back(u'\\');
  }
  named.path.append(tail);
  named.rest.append(found.rest);
  return named;
}

// The same names are the same place, also where nothing of either path can be asked. A folder
// that tells letter case apart, as Linux does, is thus taken for one place: the careful side of
// every decision made here.
bool is_same_text(const place& first, const place& second) {
  return name_key(first.path) == name_key(second.path);
}

}  // namespace

std::u16string_view trimmed_name(std::u16string_view name) {
  const std::size_t kept = name.find_last_not_of(u". ");
  return name.substr(0, kept == name.npos ? 0 : kept + 1);
}

std::u16string plain_spelling(std::u16string_view path) {
  std::u16string text = without_prefix(path);
  // What keeps its prefix is no folder of a drive or a share, and is taken as it stands.
  if (has_prefix(text)) {
    std::ranges::replace(text, u'/', u'\\');
    return text;
  }
  const split_path parts = split(text);
  const std::vector<std::u16string_view> names = plain_names(parts);

  std::u16string plain = parts.root;
  // A first name that would read otherwise stays behind a ".": "a:b", the stream b of the file a,
  // as a drive, and "??" after a backslash as the prefix of a system path.
  if (!names.empty() &&
      (plain.empty() ? is_drive(names.front()) : plain == u"\\" && names.front() == u"??")) {
    plain += u".\\";
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) plain.push_back(u'\\');
    plain.append(names[i]);
  }
  // An inner name keeps the dots and blanks that would be dropped from one that ends the path: a
  // closing backslash keeps them ("a \" is the folder "a ", while "a " is "a").
  if (!names.empty() && names.back() != PARENT && trimmed_name(names.back()) != names.back()) {
    plain.push_back(u'\\');
  }
  // A share's root closes with no backslash; a drive's root and the current drive's keep theirs,
  // and so does a share without a name ("\\srv\\"), which would read as a server alone.
  if (names.empty() && plain.starts_with(u"\\\\") && plain.size() > 2 &&
      !plain.ends_with(u"\\\\")) {
    plain.pop_back();
  }
  return plain.empty() ? u"." : plain;
}

std::u16string without_climbs(std::u16string_view path) {
  const bool is_left_to_the_system = !path.empty() && is_separator(path.front());
  return is_left_to_the_system ? std::u16string{path} : plain_spelling(path);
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
  const place found = find_place(path, std::nullopt);
  const std::u16string longer =
      long_path(found.path.substr(0, found.existing)) + found.path.substr(found.existing);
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
  const place a = find_place(first, 0);
  const place b = find_place(second, 0);
  if (is_same_text(a, b)) return true;
  return !a.levels.empty() && !b.levels.empty() && a.levels.back() == b.levels.back() &&
         a.rest == b.rest;
}

std::u16string program_folder() {
  const std::u16string program = running_program();
  // With its backslash, so that "C:\" stays the root.
  return program.substr(0, program.rfind(u'\\') + 1);
}

bool is_root(std::u16string_view path) {
  const place found = find_place(path, 0);
  return root_size(found.path) >= found.path.size();
}

bool lies_below(std::u16string_view path, std::u16string_view folder) {
  const place inner = find_place(path, 0);
  const place outer = find_place(folder, 0);
  const std::u16string inner_text = name_key(inner.path);
  std::u16string outer_text = name_key(outer.path);
  if (!outer_text.ends_with(u'\\')) outer_text.push_back(u'\\');
  // By the text only below one root: "\??\unknown\x" is not below the current drive's "\".
  const std::size_t root = root_size(inner_text);
  if (inner_text.size() > outer_text.size() && inner_text.starts_with(outer_text) &&
      outer_text.size() >= root) {
    return true;
  }
  if (inner.levels.empty() || outer.levels.empty()) return false;
  if (!outer.rest.empty()) {
    return inner.levels.back() == outer.levels.back() && inner.rest.starts_with(outer.rest + u'\\');
  }
  // The folder exists, and is one of the levels above the path.
  const auto above = inner.levels.end() - (inner.rest.empty() ? 1 : 0);
  return std::find(inner.levels.begin(), above, outer.levels.back()) != above;
}

}  // namespace tarnel
