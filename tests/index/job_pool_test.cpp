#include "index/job_pool.h"

#include <gtest/gtest.h>

#include <atomic>

namespace tarnel {
namespace {

TEST(job_pool, jobs_too_large_to_share_the_memory_run_one_by_one) {
  std::atomic<int> running = 0;
  job_pool pool;
  std::vector<std::future<int>> company;
  for (int n = 0; n < 20; ++n) {
    company.push_back(pool.add(1 << 30, [&] {
      const int others = running++;
      std::this_thread::sleep_for(std::chrono::milliseconds{1});
      --running;
      return others;
    }));
  }
  for (std::future<int>& others : company) EXPECT_EQ(others.get(), 0);
}

TEST(job_pool, without_spare_cores_jobs_wait_to_be_called_for_or_are_dropped) {
  constexpr unsigned ALL_CORES = 100'000;
  std::atomic<int> runs = 0;
  job_pool{ALL_CORES}.add(0, [&] { return ++runs; });

  job_pool pool{ALL_CORES};
  std::future<int> result = pool.add(0, [&] { return ++runs; });
  pool.use_all_cores();
  EXPECT_EQ(result.get(), 1);
}

}  // namespace
}  // namespace tarnel
