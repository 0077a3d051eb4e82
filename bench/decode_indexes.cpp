// decode_indexes.exe: prints the seconds that one thread takes to unpack the index files below the
// current folder, and do nothing else with them.
#include <Lzma86.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "core/lzma86.h"
#include "core/options.h"
#include "core/path.h"
#include "platform/files.h"

namespace tarnel {
namespace {

bool decode(std::u16string_view path) {
  const std::string file = read_file(path, SIZE_MAX).value();
  const auto* block = reinterpret_cast<const Byte*>(file.data()) + FILE_HEAD_SIZE;
  SizeT block_size = file.size() - FILE_HEAD_SIZE;
  UInt64 announced = 0;
  if (Lzma86_GetUnpackSize(block, block_size, &announced) != SZ_OK) return false;
  SizeT size = static_cast<SizeT>(announced);
  std::vector<Byte> image(size);
  return Lzma86_Decode(image.data(), &size, block, &block_size) == SZ_OK;
}

}  // namespace
}  // namespace tarnel

int main() {
  using namespace tarnel;
  const auto start = std::chrono::steady_clock::now();
  for (const folder_entry& entry : list_folder(options.index_dir)) {
    if (!entry.is_folder && !decode(join_path(options.index_dir, entry.name))) return 1;
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%f\n", elapsed.count());
}
