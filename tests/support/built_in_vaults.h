// The language and theme that the executable carries as resources, for tests that have none.
#pragma once

#include <string_view>

namespace tarnel {

std::string_view built_in_language();
std::string_view built_in_theme();

// Puts both in use, as they are once the window is open.
void use_built_in_vaults();

}  // namespace tarnel
