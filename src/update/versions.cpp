#include "update/versions.h"

#include <optional>

#include "core/text.h"

namespace tarnel {
namespace {

// What stands before the version; nothing for a name without one.
std::optional<std::u16string_view> prefix_of(std::u16string_view name) {
  for (std::size_t i = 0; i + 1 < name.size(); ++i) {
    if (name[i] == u'_' && is_digit(name[i + 1])) return name.substr(0, i);
  }
  return std::nullopt;
}

}  // namespace

int drp_getversion(std::u16string_view name) {
  const auto prefix = prefix_of(name);
  return prefix ? to_number(name.substr(prefix->size() + 1)) : 0;
}

std::u16string_view collection_findlatest(local_packs packs, std::u16string_view name) {
  const auto prefix = prefix_of(name);
  if (!prefix) return {};
  std::u16string_view latest;
  for (const std::u16string& pack : packs) {
    const auto its_prefix = prefix_of(pack);
    if (!its_prefix || !equals_nocase(*its_prefix, *prefix)) continue;
    if (drp_getversion(pack) > drp_getversion(latest)) latest = pack;
  }
  return latest;
}

}  // namespace tarnel
