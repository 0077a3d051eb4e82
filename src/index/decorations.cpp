#include "index/decorations.h"

#include <algorithm>

#include "core/text.h"

namespace tarnel {
namespace {

std::string_view suffix_of(std::string_view section) {
  const std::size_t dot = section.find(".nt");
  return section.substr((dot != section.npos ? dot : section.rfind('.')) + 1);
}

// The product type, suite and build number that may follow the version play no part.
std::string_view up_to_minor_version(std::string_view suffix) {
  constexpr int KEPT_FIELDS = 3;
  int fields = 0;
  const auto end =
      std::ranges::find_if(suffix, [&](char c) { return c == '.' && ++fields == KEPT_FIELDS; });
  return {suffix.begin(), end};
}

}  // namespace

int calc_decor(std::string_view section) {
  const std::string text = lowercased(up_to_minor_version(suffix_of(section)));
  const auto row = std::ranges::find(DECORATIONS, text, &decoration::text);
  return row == std::end(DECORATIONS) ? -1 : static_cast<int>(row - DECORATIONS);
}

}  // namespace tarnel
