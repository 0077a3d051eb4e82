// An image that is accepted must be safe to print and to search.
#include "index/index_image.h"
#include "index/text_index.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarnel;
  const std::optional<driverpack> pack =
      pack_from_image({reinterpret_cast<const char*>(data), size});
  if (!pack) return 0;

  static const unique_file nowhere = open_file(u"/dev/null", "wb");
  driverpack_print(*pack, nowhere.get());
  const hash& ids = pack->hwid_hash;
  for (const hashitem& item : ids.items) {
    for (auto hit = hash_find(ids, bytes_of(item.key)); hit; hit = hash_findnext(ids, *hit)) {
      driverpack_text(*pack, pack->hwids.at(hit->value).id);
    }
  }
  return 0;
}
