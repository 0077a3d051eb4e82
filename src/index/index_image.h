// A pack's stores and hash as one run of bytes: what an index file holds once it is unpacked.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "index/driverpack.h"

namespace tarnel {

std::string image_of(const driverpack& pack);

// The pack, under the folder and name that the image records. Nothing unless every index and offset
// lies inside its store, so that nobody else need check them.
std::optional<driverpack> pack_from_image(std::string_view image);

}  // namespace tarnel
