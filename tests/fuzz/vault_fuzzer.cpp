// Any bytes as a theme file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "vault/theme_keys.h"
#include "vault/vault.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarnel;
  vault theme{THEME_KEYS};
  theme.parse(vault_decode({reinterpret_cast<const char*>(data), size}));
  theme.follow_references();
  for (int row = 0; row < THEME_KEY_COUNT; ++row) {
    if (theme.text(row).find(u'"') != std::u16string::npos) std::abort();
  }
  return 0;
}
