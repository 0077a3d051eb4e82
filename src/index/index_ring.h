// Indexes a pack on two threads: the caller unpacks its archive, and the index thread parses the
// files, which reach it through a ring. Several packs may be indexed so at once, each with a ring
// of its own.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/log.h"
#include "index/driverpack.h"

namespace tarnel {

enum class slot_work { parse_inf, parse_catalog, log, finish_pack, finish_incomplete_pack, stop };

struct indexslot {
  slot_work work = slot_work::stop;
  driverpack* pack = nullptr;
  std::u16string folder{};  // inside the pack
  std::u16string name{};
  std::string data{};  // or the text of a log line
  log_channel channel = log_channel::file;
};

// The files of one pack on their way from the unpacking to the index thread.
class index_ring {
 public:
  static constexpr std::size_t SLOT_COUNT = 1000;
  // Keeps the unpacking from running further ahead than a 32-bit process can afford, when several
  // packs are read at once.
  static constexpr std::size_t MAX_QUEUED_BYTES = 8 << 20;

  // Each waits: for room, and for a slot to take.
  void queue(indexslot slot);
  indexslot take();

 private:
  std::mutex mutex_;
  std::condition_variable dataready_;
  std::condition_variable slotvacant_;
  std::vector<indexslot> slots_{SLOT_COUNT};
  std::size_t first_ = 0;
  std::size_t queued_ = 0;
  std::size_t queued_bytes_ = 0;
};

// The thread that parses what reaches the ring, and logs into `lines`. Both are handed to it, so
// they exist before it starts; they must outlast it, which its destructor ends.
class index_thread {
 public:
  index_thread(index_ring& ring, deferred_log& lines);
  // Waits until all that was queued has been parsed.
  ~index_thread();
  index_thread(const index_thread&) = delete;
  index_thread& operator=(const index_thread&) = delete;

 private:
  index_ring& ring_;
  std::thread thread_;
};

// Reads the pack's archive and parses its .inf and .cat files as they come out. The pack must be
// left to it until it returns. Returns the lines that it would have logged, in the order of a
// reading on one thread, for the caller to log when its turn comes.
[[nodiscard]] deferred_log driverpack_indexinf7z(driverpack& pack);

// The most memory that reading the pack's archive is expected to take: its decoder's dictionary,
// the files queued for parsing and the buffers of the one being unpacked.
std::uint64_t driverpack_indexinf7z_memory(const driverpack& pack);

}  // namespace tarnel
