#include "vault/live_vault.h"

#include <utility>

namespace tarnel {

std::u16string live_vault::text(int row) const {
  return values_.load([row](const vault& values) { return std::u16string{values.text(row)}; });
}

int live_vault::number(int row) const {
  return values_.load([row](const vault& values) { return values.number(row); });
}

void live_vault::reset(std::string_view built_in) {
  built_in_ = built_in;
  values_.store(vault{});
}

void live_vault::apply(std::u16string_view path) {
  vault values{keys_};
  vault_loadfromres(values, built_in_);
  vault_loadfromfile(values, path);
  values_.store(std::move(values));
}

void vault_startup(std::string_view language, std::string_view theme) {
  theme_vault.reset(theme);
  language_vault.reset(language);
  language_vault.apply({});
}

}  // namespace tarnel
