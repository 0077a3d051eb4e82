// Installs a driver through the 64-bit companion program, which is carried as a resource.
#pragma once

#include <string>
#include <string_view>

#include "installer/install_system.h"

namespace tarnel {

install_result install_with_companion(std::u16string_view hwid, const std::u16string& inf,
                                      extraction_folder& scratch);

}  // namespace tarnel
