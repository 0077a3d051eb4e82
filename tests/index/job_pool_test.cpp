#include "index/job_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>

namespace tarnel {
namespace {

TEST(job_pool, jobs_too_large_to_share_the_memory_run_one_by_one) {
  constexpr std::uint64_t LIMIT = 1 << 30;
  std::atomic<int> running = 0;
  job_pool pool{LIMIT};
  std::vector<std::future<int>> company;
  for (int n = 0; n < 20; ++n) {
    company.push_back(pool.add(LIMIT, [&] {
      const int others = running++;
      std::this_thread::sleep_for(std::chrono::milliseconds{1});
      --running;
      return others;
    }));
  }
  for (std::future<int>& others : company) EXPECT_EQ(others.get(), 0);
}

TEST(job_pool, its_jobs_share_one_thread_for_each_core) {
  std::mutex mutex;
  std::set<std::thread::id> threads;
  {
    job_pool pool;
    std::vector<std::future<void>> done;
    for (int n = 0; n < 300; ++n) {
      done.push_back(pool.add(0, [&] {
        const std::lock_guard lock{mutex};
        threads.insert(std::this_thread::get_id());
      }));
    }
    for (std::future<void>& job : done) job.get();
  }
  EXPECT_LE(threads.size(), std::max(std::thread::hardware_concurrency(), 1U));
}

// As a pack that has been read has its index file encoded: what was added first begins first.
TEST(job_pool, jobs_added_by_jobs_wait_behind_those_added_before) {
  constexpr std::uint64_t ONE_AT_A_TIME = 1;
  std::mutex mutex;
  std::string order;
  const auto note = [&](char letter) {
    const std::lock_guard lock{mutex};
    order += letter;
  };
  std::vector<std::future<void>> encoded;
  std::promise<void> reading;
  const std::shared_future<void> all_added = reading.get_future().share();
  {
    job_pool pool{ONE_AT_A_TIME};
    std::vector<std::future<void>> read;
    for (const char pack : {'A', 'B', 'C'}) {
      read.push_back(pool.add(ONE_AT_A_TIME, [&, pack] {
        all_added.wait();
        note(pack);
        const std::lock_guard lock{mutex};
        encoded.push_back(pool.add(ONE_AT_A_TIME, [&, pack] { note(char(pack - 'A' + 'a')); }));
      }));
    }
    reading.set_value();
    for (std::future<void>& done : read) done.get();
    for (std::future<void>& done : encoded) done.get();
  }
  EXPECT_EQ(order, "ABCabc");
}

}  // namespace
}  // namespace tarnel
