// The two vaults that the program runs on. The rest of the program reaches them through
// vault/language.h and vault/theme.h.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/guarded.h"
#include "vault/language_keys.h"
#include "vault/theme_keys.h"
#include "vault/vault.h"

namespace tarnel {

// New values are put together aside and swapped in whole, so no reader sees a file half applied.
class live_vault {
 public:
  explicit live_vault(std::span<const std::string_view> keys) : keys_(keys) {}

  // For any thread.
  std::u16string text(int row) const;
  int number(int row) const;

  // For the window thread. reset leaves every row unset.
  void reset(std::string_view built_in);
  void apply(std::u16string_view path);

 private:
  std::span<const std::string_view> keys_;
  std::string_view built_in_;
  guarded<vault> values_;
};

inline live_vault language_vault{LANGUAGE_KEYS};
inline live_vault theme_vault{THEME_KEYS};

}  // namespace tarnel
