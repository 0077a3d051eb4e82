// Compresses index files ahead of their saving. That takes longer than reading the packs does, so
// each pack's begins as soon as the pack is complete, on the cores and in the memory that the
// reading leaves, in two passes at once: with the x86 filter and without it.
#pragma once

#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "index/driverpack.h"
#include "index/job_pool.h"

namespace tarnel {

class index_encoder {
 public:
  // The packs are read by jobs of the same pool, which come first: the user is waiting for them.
  explicit index_encoder(job_pool& pool) : pool_(pool) {}

  // The pack must not change any more, and must outlive the encoder. A second call before the
  // pack's finish does nothing. From any thread.
  void start(const driverpack& pack);

  // Waits for the contents of the pack's index file; nothing when the memory ran out.
  std::optional<std::string> finish(const driverpack& pack);

 private:
  // The file itself when index files are not compressed; otherwise its block, without the filter
  // and with it.
  struct passes {
    std::future<std::optional<std::string>> plain;
    std::future<std::optional<std::string>> filtered;
  };

  job_pool& pool_;
  std::mutex mutex_;
  std::map<const driverpack*, passes> results_;
};

}  // namespace tarnel
