// Runs independent jobs on several cores, within a share of the process's memory.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/environment.h"

namespace tarnel {

class job_pool {
 public:
  // A quarter of what the process can address, where the packs themselves need room too, or of the
  // machine's memory, whichever is less. The 32-bit program gets a quarter of the 2 or 3 GiB that a
  // 32-bit Windows gives a program, and 1 GiB on a 64-bit Windows.
  static std::uint64_t memory_limit_for(const memory_sizes& memory);
  static std::uint64_t default_memory_limit() { return memory_limit_for(system_memory()); }

  // Jobs wait while every core has one, and while the memory that those running need would go
  // beyond the limit with theirs.
  explicit job_pool(std::uint64_t memory_limit = default_memory_limit())
      : memory_limit_(memory_limit) {}
  // Waits for the jobs that have begun, and drops the others and those added meanwhile.
  ~job_pool();
  job_pool(const job_pool&) = delete;
  job_pool& operator=(const job_pool&) = delete;

  // Jobs begin in the order of their adding, from any thread, a job's own among them. `memory`
  // estimates the bytes that this one needs.
  template <typename Work>
  auto add(std::uint64_t memory, Work work) {
    std::packaged_task<std::invoke_result_t<Work>()> task{std::move(work)};
    auto result = task.get_future();
    enqueue({memory, std::packaged_task<void()>{std::move(task)}});
    return result;
  }

 private:
  struct job {
    std::uint64_t memory;
    std::packaged_task<void()> work;
  };

  void enqueue(job waiting);
  bool has_room_for(const job& next) const;
  bool can_start() const;
  // The body of each worker: it takes the jobs that fit, one after another, while the pool lasts.
  void work_through_jobs();

  std::mutex mutex_;
  std::condition_variable job_fits_;  // or the pool is closing
  std::deque<job> waiting_;
  // Started as jobs arrive, at most one for each core, and kept until the pool closes.
  std::vector<std::thread> workers_;
  unsigned cores_ = std::max(std::thread::hardware_concurrency(), 1U);
  std::uint64_t memory_limit_;
  bool is_closing_ = false;
  unsigned running_ = 0;
  std::uint64_t memory_in_use_ = 0;
};

}  // namespace tarnel
