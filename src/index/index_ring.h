// Indexes packs on two threads: the caller unpacks their archives, and the index thread parses the
// files, which reach it through a ring.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "index/driverpack.h"
#include "index/index_encoder.h"

namespace tarnel {

enum class slot_work { parse_inf, parse_catalog, finish_pack, finish_incomplete_pack, stop };

struct indexslot {
  slot_work work = slot_work::stop;
  driverpack* pack = nullptr;
  std::u16string folder{};  // inside the pack
  std::u16string name{};
  std::string data{};
};

class index_ring {
 public:
  static constexpr std::size_t SLOT_COUNT = 1000;
  // Keeps the unpacking from running further ahead than a 32-bit process can afford.
  static constexpr std::size_t MAX_QUEUED_BYTES = 32 << 20;

  // The encoder, if there is one, is given each pack that was read whole.
  explicit index_ring(index_encoder* encoder) : encoder_(encoder) {}
  // Waits until all that was queued has been parsed.
  ~index_ring();

  // Waits for room.
  void queue(indexslot slot);

 private:
  indexslot take();
  void thread_indexinf();
  void finish(driverpack& pack);

  index_encoder* encoder_;
  std::mutex mutex_;
  std::condition_variable dataready_;
  std::condition_variable slotvacant_;
  std::vector<indexslot> slots_{SLOT_COUNT};
  std::size_t first_ = 0;
  std::size_t queued_ = 0;
  std::size_t queued_bytes_ = 0;
  std::thread thread_{&index_ring::thread_indexinf, this};
};

// Queues the .inf and .cat files of the pack's archive. From then on, and until the ring has been
// destroyed, the pack belongs to the index thread.
void driverpack_indexinf7z(driverpack& pack, index_ring& ring);

}  // namespace tarnel
