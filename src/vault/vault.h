// A vault is a table of named settings, filled from text of KEY = value lines. The program has two:
// the language (vault/language.h) and the theme (vault/theme.h).
#pragma once

#include <forward_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/hash.h"

namespace tarnel {

class vault {
 public:
  // One unset row for each key. The keys must outlive the vault.
  explicit vault(std::span<const std::string_view> keys = {});

  // Rows point into the texts that the vault keeps, which a copy would not own.
  vault(vault&&) = default;
  vault& operator=(vault&&) = default;

  // Empty or 0 when the row is unset, holds the other kind of value or does not exist. A text is
  // given whole, with any NUL characters in it.
  std::u16string_view text(int row) const;
  int number(int row) const;

  std::vector<std::string_view> unset_keys() const;

  // Assigns the rows that the text names and ignores whatever else is in it.
  void parse(std::u16string text);

  // Gives each row that was assigned another key that key's present value, in table order.
  void follow_references();

 private:
  using row_value = std::variant<std::monostate, std::u16string_view, int>;

  struct vault_entry {
    row_value value;
    std::optional<int> source;  // the row that it was copied from
  };

  template <typename T>
  T value_as(int row) const;
  std::optional<int> vault_findvar(std::u16string_view text) const;
  void parse_line(std::span<char16_t> line);
  vault_entry parse_value(std::span<char16_t> value) const;

  std::span<const std::string_view> keys_;
  std::vector<vault_entry> entries_;
  hash rows_by_key_;
  std::forward_list<std::u16string> texts_;
};

// The text of a file: UTF-8 or UTF-16 by its byte-order mark, else in the ANSI code page.
std::u16string vault_decode(std::string_view bytes);

// Parses a built-in text, which is ASCII, and logs every row that it leaves unset.
void vault_loadfromres(vault& target, std::string_view text);

// Parses a file over the present values. An empty path does nothing; a file that cannot be read is
// logged and changes nothing.
void vault_loadfromfile(vault& target, std::u16string_view path);

// The paths of the first `limit` language or theme files of a folder.
std::vector<std::u16string> vault_files(std::u16string_view folder, std::size_t limit);

// The part of a text that is shown: what comes before its first NUL.
constexpr std::u16string_view until_nul(std::u16string_view text) {
  return text.substr(0, text.find(u'\0'));
}

// One entry of the list of languages or themes.
struct vault_choice {
  std::u16string name;
  std::u16string path;  // empty for the built-in values alone
};

constexpr std::size_t MAX_VAULT_CHOICES = 64;

// Hands over the built-in texts, which must outlive every use of the vaults, and applies the
// language. The theme stays unset until theme_set.
void vault_startup(std::string_view language, std::string_view theme);

}  // namespace tarnel
