// The version in a driver pack's file name: "DP_Audio_120.7z" is version 120 of "DP_Audio".
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tarnel {

// The file names of the packs whose archives are on the stick.
using local_packs = std::span<const std::u16string>;

// The number behind the first '_' that a digit follows; 0 for a name without one.
int drp_getversion(std::u16string_view name);

// The name of the newest local version of a pack; empty when there is none.
std::u16string_view collection_findlatest(local_packs packs, std::u16string_view name);

inline int drp_localversion(local_packs packs, std::u16string_view name) {
  return drp_getversion(collection_findlatest(packs, name));
}

}  // namespace tarnel
