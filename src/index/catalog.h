// The Windows versions for which a catalog file says that it was signed.
#pragma once

#include <string>
#include <string_view>

#include "index/driverpack.h"

namespace tarnel {

// The longest "OSAttr" value, such as "2:5.1,2:6.0"; empty for none.
std::string catalog_osattr(std::string_view catalog_bytes);

// Keeps the attribute until driverpack_genhashes hands it to the .inf files that name the catalog.
void driverpack_parsecat(driverpack& pack, std::u16string_view folder, std::u16string_view name,
                         std::string_view bytes);

}  // namespace tarnel
