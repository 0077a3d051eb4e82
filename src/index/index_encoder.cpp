#include "index/index_encoder.h"

#include "core/lzma86.h"
#include "index/index_file.h"

namespace tarnel {
namespace {

// The image, its copy that the x86 filter changes, and room for an output that does not shrink,
// which is a third larger; and the match finder's hash and chain, which its dictionary sizes
// whatever the size of the image (48.25 MiB for 8 MiB).
std::uint64_t encoding_memory(const driverpack& pack) {
  constexpr std::uint64_t IMAGE_THIRDS = 3 + 3 + 4;
  constexpr std::uint64_t MATCH_FINDER_PER_BYTE = 6;
  return IMAGE_THIRDS * driverpack_size(pack) / 3 + MATCH_FINDER_PER_BYTE * LZMA86_DICTIONARY_SIZE +
         (1 << 20);
}

}  // namespace

void index_encoder::start(const driverpack& pack) {
  const std::lock_guard lock{mutex_};
  auto& result = results_[&pack];
  if (result.valid()) return;
  result = pool_.add(encoding_memory(pack), [&pack] { return driverpack_encodeindex(pack); });
}

std::optional<std::string> index_encoder::finish(const driverpack& pack) {
  start(pack);
  std::future<std::optional<std::string>> result;
  {
    const std::lock_guard lock{mutex_};
    result = std::move(results_.extract(&pack).mapped());
  }
  return result.get();
}

}  // namespace tarnel
