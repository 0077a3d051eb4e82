// The text index of a pack: all that the parser found in it, for people to read.
#pragma once

#include <cstdio>

#include "index/driverpack.h"

namespace tarnel {

void driverpack_print(const driverpack& pack, std::FILE* output);

}  // namespace tarnel
