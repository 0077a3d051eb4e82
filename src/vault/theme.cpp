#include "vault/theme.h"

#include "core/options.h"
#include "vault/live_vault.h"

namespace tarnel {

std::u16string theme_text(theme_key key) {
  return std::u16string{until_nul(theme_vault.text(key))};
}

int theme_number(theme_key key) {
  return theme_vault.number(key);
}

void theme_set(std::u16string_view path) {
  if (!options.flags.has(FLAG_NOGUI)) theme_vault.apply(path);
}

std::vector<vault_choice> theme_enum(std::u16string_view folder) {
  if (options.flags.has(FLAG_NOGUI)) return {};

  std::vector<vault_choice> choices;
  for (const std::u16string& path : vault_files(folder, MAX_VAULT_CHOICES)) {
    vault file{THEME_KEYS};
    vault_loadfromfile(file, path);
    choices.push_back({std::u16string{until_nul(file.text(THEME_NAME))}, path});
  }
  if (choices.empty()) choices.push_back({u"(default)", {}});
  return choices;
}

}  // namespace tarnel
