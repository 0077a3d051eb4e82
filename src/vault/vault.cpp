#include "vault/vault.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "core/bytes.h"
#include "core/log.h"
#include "core/path.h"
#include "core/text.h"
#include "platform/codepage.h"
#include "platform/files.h"

namespace tarnel {
namespace {

constexpr int BUCKETS_PER_KEY = 4;

// A whole theme in UTF-16 takes less than a tenth of this.
constexpr std::size_t MAX_FILE_SIZE = 4 << 20;

constexpr std::u16string_view BLANKS = u" \t";
constexpr std::size_t NOT_FOUND = std::u16string_view::npos;

std::u16string_view view_of(std::span<const char16_t> text) {
  return {text.data(), text.size()};
}

std::u16string_view first_token(std::u16string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(BLANKS), text.size()));
  return text.substr(0, text.find_first_of(u" \t="));
}

// Replaces \n and \0 in place. Any other backslash stands for itself, as in a picture's path.
std::u16string_view unescape(std::span<char16_t> text) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t character = text[i];
    const char16_t next = i + 1 < text.size() ? text[i + 1] : u'\0';
    if (character == u'\\' && (next == u'n' || next == u'0')) {
      character = next == u'n' ? u'\n' : u'\0';
      ++i;
    }
    text[length++] = character;
  }
  return view_of(text.first(length));
}

// The text between the first two double quotes.
std::optional<std::u16string_view> vault_readstr(std::span<char16_t> value) {
  const std::size_t open = view_of(value).find(u'"');
  if (open == NOT_FOUND) return std::nullopt;
  const std::size_t close = view_of(value).find(u'"', open + 1);
  if (close == NOT_FOUND) return std::nullopt;
  return unescape(value.subspan(open + 1, close - open - 1));
}

int vault_readvalue(std::u16string_view value) {
  if (!contains(value, u"0x")) return to_number(value);
  const long long number = std::strtoll(to_utf8(value).c_str(), nullptr, 16);
  return static_cast<int>(std::clamp<long long>(number, INT32_MIN, INT32_MAX));
}

std::u16string byte_swapped(std::u16string text) {
  for (char16_t& unit : text) unit = static_cast<char16_t>(unit << 8 | unit >> 8);
  return text;
}

std::optional<std::u16string> loadfile(std::u16string_view path) {
  const std::optional<std::string> bytes = read_file(path, MAX_FILE_SIZE);
  if (!bytes) {
    log_err("ERROR in loadfile(): failed _wfopen(%ws)\n", path);
    return std::nullopt;
  }
  return vault_decode(*bytes);
}

}  // namespace

vault::vault(std::span<const std::string_view> keys)
    : keys_(keys),
      entries_(keys.size()),
      rows_by_key_(static_cast<int>(keys.size()) * BUCKETS_PER_KEY) {
  for (int row = 0; row < std::ssize(keys); ++row) {
    hash_add(rows_by_key_, keys[row], row, HASH_MODE_FIRST);
  }
}

template <typename T>
T vault::value_as(int row) const {
  if (row < 0 || row >= std::ssize(entries_)) return {};
  const T* value = std::get_if<T>(&entries_[row].value);
  return value ? *value : T{};
}

std::u16string_view vault::text(int row) const {
  return value_as<std::u16string_view>(row);
}

int vault::number(int row) const {
  return value_as<int>(row);
}

std::vector<std::string_view> vault::unset_keys() const {
  std::vector<std::string_view> unset;
  for (std::size_t row = 0; row < entries_.size(); ++row) {
    if (std::holds_alternative<std::monostate>(entries_[row].value)) unset.push_back(keys_[row]);
  }
  return unset;
}

void vault::parse(std::u16string text) {
  text.resize(until_nul(text).size());
  std::replace(text.begin(), text.end(), u'\r', u' ');

  std::span<char16_t> rest{texts_.emplace_front(std::move(text))};
  while (!rest.empty()) {
    const std::size_t length = std::min(view_of(rest).find(u'\n'), rest.size());
    parse_line(rest.first(length));
    rest = rest.subspan(std::min(length + 1, rest.size()));
  }
}

void vault::follow_references() {
  for (vault_entry& entry : entries_) {
    if (entry.source) entry.value = entries_[*entry.source].value;
  }
}

// The row that the first token of the text names.
std::optional<int> vault::vault_findvar(std::u16string_view text) const {
  const std::optional<hash_hit> hit = hash_find(rows_by_key_, to_utf8(first_token(text)));
  return hit ? std::optional{hit->value} : std::nullopt;
}

void vault::parse_line(std::span<char16_t> line) {
  line = line.first(std::min(view_of(line).find(u"//"), line.size()));
  const std::size_t equals = view_of(line).find(u'=');
  if (equals == NOT_FOUND) return;
  if (const std::optional<int> row = vault_findvar(view_of(line))) {
    entries_[*row] = parse_value(line.subspan(equals + 1));
  }
}

vault::vault_entry vault::parse_value(std::span<char16_t> value) const {
  if (const auto text = vault_readstr(value)) return {*text, std::nullopt};
  if (const auto source = vault_findvar(view_of(value))) return {entries_[*source].value, source};
  return {vault_readvalue(view_of(value)), std::nullopt};
}

std::u16string vault_decode(std::string_view bytes) {
  constexpr std::size_t UTF8_MARK_SIZE = 3;
  constexpr std::size_t UTF16_MARK_SIZE = 2;
  if (bytes.starts_with("\xEF\xBB")) {
    return from_utf8(bytes.substr(std::min(UTF8_MARK_SIZE, bytes.size())));
  }
  if (bytes.starts_with("\xFF\xFE")) return utf16_text(bytes.substr(UTF16_MARK_SIZE));
  if (bytes.starts_with("\xFE\xFF")) return byte_swapped(utf16_text(bytes.substr(UTF16_MARK_SIZE)));
  return from_ansi(bytes);
}

void vault_loadfromres(vault& target, std::string_view text) {
  target.parse(from_utf8(text));
  for (const std::string_view key : target.unset_keys()) {
    log_err("ERROR in vault_loadfromres: not initialized '%ws'\n", key);
  }
}

void vault_loadfromfile(vault& target, std::u16string_view path) {
  if (path.empty()) return;
  std::optional<std::u16string> text = loadfile(path);
  if (!text) {
    log_err("ERROR in vault_loadfromfile(): failed to load '%ws'\n", path);
    return;
  }
  target.parse(std::move(*text));
  target.follow_references();
}

std::vector<std::u16string> vault_files(std::u16string_view folder, std::size_t limit) {
  std::vector<std::u16string> paths;
  for (const folder_entry& entry : list_folder(folder)) {
    if (paths.size() == limit) break;
    if (!entry.is_folder && ends_with_nocase(entry.name, u".txt")) {
      paths.push_back(join_path(folder, entry.name));
    }
  }
  return paths;
}

}  // namespace tarnel
