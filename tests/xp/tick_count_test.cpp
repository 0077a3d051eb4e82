#include "xp/tick_count.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace tarnel {
namespace {

constexpr ULONGLONG WRAP = 1ULL << 32;

// A 32-bit count as XP keeps it, from a 64-bit one that only the test knows.
std::atomic<ULONGLONG> true_count;
DWORD WINAPI xp_count() {
  return static_cast<DWORD>(true_count.fetch_add(1));
}

ULONGLONG WINAPI vista_count() {
  return 0x1234'5678'9ABC;
}

TEST(tick_count, the_system_s_own_count_is_taken_where_there_is_one) {
  std::atomic<ULONGLONG> latest{0};
  true_count = 7;
  EXPECT_EQ(tick_count(vista_count, xp_count, latest), vista_count());
  EXPECT_EQ(true_count, 7U);
}

TEST(tick_count, xp_s_count_is_carried_over_each_wrap) {
  std::atomic<ULONGLONG> latest{0};
  for (const ULONGLONG now : {WRAP - 2, WRAP - 1, WRAP, WRAP + 1, WRAP + 0xFFFF'0000, 2 * WRAP - 1,
                              2 * WRAP, 2 * WRAP + 3}) {
    true_count = now;
    EXPECT_EQ(tick_count(nullptr, xp_count, latest), now) << std::hex << now;
  }
}

// Winpthreads asks from every thread that waits.
TEST(tick_count, threads_that_ask_at_once_across_the_wrap_each_get_counts_that_never_go_back) {
  constexpr int THREADS = 8, CALLS = 20'000;
  constexpr ULONGLONG START = WRAP - THREADS * CALLS / 2;
  std::atomic<ULONGLONG> latest{START};
  true_count = START;
  std::vector<std::vector<ULONGLONG>> counts(THREADS);
  {
    // The threads spin until all have started: a latch can lose the wake-up with GCC 12 on Windows.
    std::atomic<int> started{0};
    std::vector<std::jthread> threads;
    for (std::vector<ULONGLONG>& mine : counts) {
      threads.emplace_back([&] {
        ++started;
        while (started < THREADS) std::this_thread::yield();
        for (int n = 0; n < CALLS; ++n) mine.push_back(tick_count(nullptr, xp_count, latest));
      });
    }
  }
  std::vector<ULONGLONG> all;
  for (const std::vector<ULONGLONG>& mine : counts) {
    EXPECT_TRUE(std::ranges::is_sorted(mine));
    all.insert(all.end(), mine.begin(), mine.end());
  }
  // Each call read the count once, so together they were given every count from the start on.
  std::ranges::sort(all);
  for (std::size_t n = 0; n < all.size(); ++n) ASSERT_EQ(all[n], START + n) << n;
}

}  // namespace
}  // namespace tarnel
