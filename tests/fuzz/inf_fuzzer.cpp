// Whatever the parser makes of a file must come back unchanged from an index image.
#include <cstdlib>

#include "core/options.h"
#include "index/index_image.h"
#include "index/inf_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarnel;
  options.log_verbose.store(0);
  driverpack pack{u"drivers", u"pack.7z"};
  driverpack_indexinf(pack, u"", u"a.inf", {reinterpret_cast<const char*>(data), size});
  driverpack_genhashes(pack);

  const std::string image = image_of(pack);
  const std::optional<driverpack> loaded = pack_from_image(image);
  if (!loaded || image_of(*loaded) != image) std::abort();
  return 0;
}
