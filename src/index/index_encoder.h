// Compresses index files ahead of their saving. That takes longer than reading the packs does, so
// it begins on spare cores as soon as a pack is complete.
#pragma once

#include <future>
#include <map>
#include <optional>
#include <string>

#include "index/driverpack.h"
#include "index/job_pool.h"

namespace tarnel {

// For one thread at a time.
class index_encoder {
 public:
  // The pack must not change any more, and must outlive the encoder. A second call does nothing.
  void start(const driverpack& pack);

  // Waits for the contents of the pack's index file; nothing when the memory ran out.
  std::optional<std::string> finish(const driverpack& pack);

 private:
  // Unpacking and parsing come first: the user is waiting for them.
  static constexpr unsigned READING_CORES = 2;

  job_pool pool_{READING_CORES};
  std::map<const driverpack*, std::future<std::optional<std::string>>> results_;
};

}  // namespace tarnel
