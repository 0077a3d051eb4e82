#include "index/index_encoder.h"

#include <memory>
#include <new>
#include <utility>

#include "core/lzma86.h"
#include "index/index_file.h"
#include "index/index_image.h"

namespace tarnel {
namespace {

// What one pass holds: the image, which the first of the pack's passes makes; its output, which is
// a third larger than the image when that does not shrink; the match finder's hash and chain, which
// its dictionary sizes whatever the size of the image (48.25 MiB for 8 MiB); and with the filter,
// the image's filtered copy.
std::uint64_t pass_memory(const driverpack& pack, x86_filter filter) {
  const std::uint64_t image_thirds = filter == x86_filter::on ? 3 + 4 + 3 : 3 + 4;
  constexpr std::uint64_t MATCH_FINDER_PER_BYTE = 6;
  constexpr std::uint64_t CODER_STATE = 1 << 20;  // the range coder's tables and buffers
  return image_thirds * driverpack_size(pack) / 3 + MATCH_FINDER_PER_BYTE * LZMA86_DICTIONARY_SIZE +
         CODER_STATE;
}

// A pack's image, shared by its two passes and dropped with the last of them.
class shared_image {
 public:
  explicit shared_image(const driverpack& pack) : pack_(pack) {}

  const std::string& get() {
    const std::lock_guard lock{mutex_};
    if (!image_) image_ = image_of(pack_);
    return *image_;
  }

 private:
  const driverpack& pack_;
  std::mutex mutex_;
  std::optional<std::string> image_;
};

auto pass(std::shared_ptr<shared_image> image, x86_filter filter) {
  return [image = std::move(image), filter]() -> std::optional<std::string> {
    try {
      return lzma86_encode_buf(image->get(), filter);
    } catch (const std::bad_alloc&) {
      return std::nullopt;
    }
  };
}

}  // namespace

// The two passes run side by side where there are cores for both, and give the block that one
// pass after another would give.
void index_encoder::start(const driverpack& pack) {
  const std::lock_guard lock{mutex_};
  passes& result = results_[&pack];
  if (result.plain.valid()) return;
  if (!are_indexes_packed()) {
    result.plain = pool_.add(pass_memory(pack, x86_filter::off),
                             [&pack] { return driverpack_encodeindex(pack); });
    return;
  }
  const auto image = std::make_shared<shared_image>(pack);
  result.plain = pool_.add(pass_memory(pack, x86_filter::off), pass(image, x86_filter::off));
  result.filtered = pool_.add(pass_memory(pack, x86_filter::on), pass(image, x86_filter::on));
}

std::optional<std::string> index_encoder::finish(const driverpack& pack) {
  start(pack);
  passes result;
  {
    const std::lock_guard lock{mutex_};
    result = std::move(results_.extract(&pack).mapped());
  }
  if (!result.filtered.valid()) return result.plain.get();
  return index_file_of(lzma86_shorter(result.plain.get(), result.filtered.get()));
}

}  // namespace tarnel
