// A vault is a table of named settings, filled from text of KEY = value lines. The program has two:
// the language (vault/language.h) and the theme (vault/theme.h).
#pragma once

#include <string>
#include <string_view>

namespace tarnel {

// One entry of the list of languages or themes.
struct vault_choice {
  std::u16string name;
  std::u16string path;  // empty for the built-in values alone
};

// Hands over the built-in texts, which must outlive every use of the vaults, and applies the
// language. The theme stays unset until theme_set.
void vault_startup(std::string_view language, std::string_view theme);

}  // namespace tarnel
