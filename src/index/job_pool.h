// Runs independent jobs on several cores, within the memory of a 32-bit process.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace tarnel {

class job_pool {
 public:
  // A fraction of the address space, which the packs themselves must share.
  static constexpr std::uint64_t MEMORY_LIMIT = 400 << 20;

  // Jobs wait while no more than `cores_left_alone` cores are free, and while the memory that those
  // running need would go beyond the limit with theirs.
  explicit job_pool(unsigned cores_left_alone = 0, std::uint64_t memory_limit = MEMORY_LIMIT)
      : cores_left_alone_(cores_left_alone), memory_limit_(memory_limit) {}
  // Waits for the jobs that have begun, and drops the others.
  ~job_pool();

  // Jobs begin in the order of their adding. `memory` estimates the bytes that this one needs.
  template <typename Work>
  auto add(std::uint64_t memory, Work work) {
    std::packaged_task<std::invoke_result_t<Work>()> task{std::move(work)};
    auto result = task.get_future();
    enqueue({memory, std::packaged_task<void()>{std::move(task)}});
    return result;
  }

  void use_all_cores();

 private:
  struct job {
    std::uint64_t memory;
    std::packaged_task<void()> work;
  };

  void enqueue(job waiting);
  bool has_room_for(const job& next) const;
  void start_what_fits();
  void run(job started);

  std::mutex mutex_;
  std::deque<job> waiting_;
  std::vector<std::thread> threads_;
  unsigned cores_ = std::max(std::thread::hardware_concurrency(), 1U);
  unsigned cores_left_alone_;
  std::uint64_t memory_limit_;
  unsigned running_ = 0;
  std::uint64_t memory_in_use_ = 0;
};

}  // namespace tarnel
