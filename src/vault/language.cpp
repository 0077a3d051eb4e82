#include "vault/language.h"

#include <utility>

#include "core/format.h"
#include "core/options.h"
#include "vault/live_vault.h"

namespace tarnel {
namespace {

constexpr std::uint32_t PRIMARY_LANGUAGE_MASK = 0xFF;

// The file dialog reads a filter up to two NULs in a row, and a translator may have dropped them.
std::u16string terminated_filter(std::u16string filter) {
  if (filter.empty()) return filter;
  while (!filter.ends_with(std::u16string_view{u"\0\0", 2})) filter += u'\0';
  return filter;
}

}  // namespace

std::u16string lang_text(string_id id) {
  std::u16string text = language_vault.text(id);
  if (id == STR_OPENSNAPSHOT) return terminated_filter(std::move(text));
  text.resize(until_nul(text).size());
  return text;
}

int lang_number(string_id id) {
  return language_vault.number(id);
}

void lang_set(std::u16string_view path) {
  if (!options.flags.has(FLAG_NOGUI)) language_vault.apply(path);
}

std::vector<vault_choice> lang_enum(std::u16string_view folder, std::uint32_t locale) {
  if (options.flags.has(FLAG_NOGUI)) return {};

  std::vector<vault_choice> choices;
  vault_choice automatic{u"Auto", {}};
  for (const std::u16string& path : vault_files(folder, MAX_VAULT_CHOICES - 1)) {
    vault file{LANGUAGE_KEYS};
    vault_loadfromfile(file, path);
    const std::u16string name{until_nul(file.text(STR_LANG_NAME))};
    if (std::cmp_equal(file.number(STR_LANG_CODE), locale & PRIMARY_LANGUAGE_MASK)) {
      automatic = {format_text(u"Auto (%s)", name), path};
    }
    choices.push_back({name, path});
  }
  if (choices.empty()) automatic.name = u"English";
  choices.push_back(std::move(automatic));
  return choices;
}

}  // namespace tarnel
