// Any bytes as a catalog file.
#include "index/catalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarnel::catalog_osattr({reinterpret_cast<const char*>(data), size});
  return 0;
}
