// Spreads independent jobs over the cores, and hands their results back in order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <future>
#include <thread>
#include <type_traits>
#include <vector>

namespace tarnel {

// Calls `use(item, work(item))` for each item in turn on this thread, while `work` for the items
// behind it runs on others. `memory_for(item)` estimates what one job needs.
template <typename Item, typename Memory, typename Work, typename Use>
void work_ahead(const std::vector<Item>& items, Memory memory_for, Work work, Use use) {
  // A fraction of a 32-bit address space, which the packs themselves must share.
  constexpr std::uint64_t MEMORY_LIMIT = 512 << 20;
  // More jobs than cores, so that one slow job at the front leaves none idle.
  const std::size_t job_limit = 2 * std::max(std::thread::hardware_concurrency(), 1u);

  struct job {
    const Item* item;
    std::uint64_t memory;
    std::future<std::invoke_result_t<Work, const Item&>> result;
  };
  std::deque<job> jobs;
  std::uint64_t memory_in_use = 0;
  const auto finish_first = [&] {
    use(*jobs.front().item, jobs.front().result.get());
    memory_in_use -= jobs.front().memory;
    jobs.pop_front();
  };

  for (const Item& item : items) {
    const std::uint64_t memory = memory_for(item);
    while (!jobs.empty() && (jobs.size() == job_limit || memory_in_use + memory > MEMORY_LIMIT)) {
      finish_first();
    }
    // The default policy runs the job on this thread when no other can be started.
    jobs.push_back({&item, memory, std::async(work, std::cref(item))});
    memory_in_use += memory;
  }
  while (!jobs.empty()) finish_first();
}

}  // namespace tarnel
