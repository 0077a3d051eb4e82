// encode_indexes.exe: prints the seconds that compressing the index files below the current folder
// takes when every pass of every file runs at once, each on a thread of its own. The files are
// unpacked first, untimed. No first run can save its index files in less.
#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "core/lzma86.h"
#include "core/options.h"
#include "core/path.h"
#include "platform/files.h"

int main() {
  using namespace tarnel;
  std::vector<std::string> images;
  for (const folder_entry& entry : list_folder(options.index_dir)) {
    if (entry.is_folder) continue;
    const std::string file = read_file(join_path(options.index_dir, entry.name), SIZE_MAX).value();
    auto image = lzma86_decode_buf(std::string_view{file}.substr(FILE_HEAD_SIZE), SIZE_MAX);
    if (!image) return 1;
    images.push_back(std::move(*image));
  }

  bool failed = false;
  const auto start = std::chrono::steady_clock::now();
  {
    constexpr std::array FILTERS{x86_filter::off, x86_filter::on};  // a file's two passes
    std::vector<std::jthread> passes;
    std::vector<char> results(images.size() * FILTERS.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
      passes.emplace_back([&, i] {
        const std::string& image = images[i / FILTERS.size()];
        results[i] = lzma86_encode_buf(image, FILTERS[i % FILTERS.size()]).has_value();
      });
    }
    passes.clear();
    for (const char result : results) failed |= !result;
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  if (failed) return 1;
  std::printf("%f\n", elapsed.count());
}
