#include "index/index_encoder.h"

#include "core/lzma86.h"
#include "index/index_file.h"

namespace tarnel {
namespace {

// The image, its filtered copy and the output, and the encoder's tables for its dictionary.
std::uint64_t encoding_memory(const driverpack& pack) {
  constexpr std::uint64_t COPIES = 4;
  constexpr std::uint64_t TABLES_PER_BYTE = 6;
  return COPIES * driverpack_size(pack) + TABLES_PER_BYTE * LZMA86_DICTIONARY_SIZE;
}

}  // namespace

void index_encoder::start(const driverpack& pack) {
  auto& result = results_[&pack];
  if (result.valid()) return;
  result = pool_.add(encoding_memory(pack), [&pack] { return driverpack_encodeindex(pack); });
}

std::optional<std::string> index_encoder::finish(const driverpack& pack) {
  start(pack);
  pool_.use_all_cores();
  return results_[&pack].get();
}

}  // namespace tarnel
