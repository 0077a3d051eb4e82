/*
 * Checks how a pool shares its memory limit and its threads among jobs. Most tests have each job
 * count, through a shared atomic, the jobs that run beside it, and hand that number back through
 * its future. One test instead works out the limit from a machine's figures, another collects the
 * IDs of the threads used, and the last records the order in which jobs begin. Whatever a job
 * captures by reference is declared before the pool or is read only after the futures are done.
 */
#include "index/job_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <tuple>

namespace tarnel {
namespace {

// Each job needs the whole limit, so no two fit together. The old value that running++ yields is
// the number of jobs already inside, which has to be 0 for each of the 20.
TEST(job_pool, jobs_too_large_to_share_the_memory_run_one_by_one) {
  constexpr std::uint64_t LIMIT = 1 << 30;
  std::atomic<int> running = 0;
  job_pool pool{LIMIT};
  std::vector<std::future<int>> company;
  for (int n = 0; n < 20; ++n) {
    company.push_back(pool.add(LIMIT, [&] {
      const int others = running++;
      // Without this pause a job could be over before the next one starts, and an overlap would go
      // unseen.
      std::this_thread::sleep_for(std::chrono::milliseconds{1});
      --running;
      return others;
    }));
  }
  for (std::future<int>& others : company) EXPECT_EQ(others.get(), 0);
}

constexpr std::uint64_t MiB = 1 << 20;
constexpr std::uint64_t GiB = 1 << 30;

// What a 32-bit program can address, as Windows counts it: all but 64 KiB at either end, of 2 GiB,
// of 3 GiB with /3GB, and of 4 GiB on a 64-bit Windows.
constexpr std::uint64_t ADDRESS_SPACE_2GB = 0x7FFE'0000;
constexpr std::uint64_t ADDRESS_SPACE_3GB = 0xBFFE'0000;
constexpr std::uint64_t ADDRESS_SPACE_4GB = 0xFFFE'0000;
constexpr memory_sizes XP_WITH_512_MB{ADDRESS_SPACE_2GB, 512 * MiB};

// With /3GB, for example, a quarter of 0xBFFE'0000 is 0x2FFF'8000, less than a quarter of the 3584
// MiB of memory (896 MiB), so the address space decides. With 1 GB it is the memory: 256 MiB.
TEST(job_pool, the_memory_limit_is_a_quarter_of_the_less_of_address_space_and_memory) {
  const std::tuple<const char*, memory_sizes, std::uint64_t> machines[] = {
      {"XP with 512 MB", XP_WITH_512_MB, 128 * MiB},
      {"XP with 1 GB", {ADDRESS_SPACE_2GB, GiB}, 256 * MiB},
      {"XP with 4 GB", {ADDRESS_SPACE_2GB, 3584 * MiB}, 0x1FFF'8000},
      {"XP with /3GB", {ADDRESS_SPACE_3GB, 3584 * MiB}, 0x2FFF'8000},
      {"64-bit Windows with 16 GB", {ADDRESS_SPACE_4GB, 16 * GiB}, 0x3FFF'8000},
      {"the 64-bit program there", {128ULL << 40, 16 * GiB}, 4 * GiB},
      {"no figures", {0, 0}, 0},
  };
  for (const auto& [machine, memory, limit] : machines) {
    EXPECT_EQ(job_pool::memory_limit_for(memory), limit) << machine;
  }
}

// A pack with a 64 MiB dictionary needs more than the limit of XP with 512 MB; with no figures,
// every job needs more.
TEST(job_pool, a_job_beyond_the_limit_runs_alone_and_runs) {
  for (const memory_sizes memory : {XP_WITH_512_MB, memory_sizes{0, 0}}) {
    const std::uint64_t limit = job_pool::memory_limit_for(memory);
    std::atomic<int> running = 0;
    std::vector<std::future<int>> company;
    job_pool pool{limit};
    // On XP with 512 MB the limit is 128 MiB, so the small jobs need 16 MiB and the large one 256
    // MiB and a byte. The added 1 keeps the large job above a limit of 0 as well, where the others
    // need 0.
    for (const std::uint64_t need : {limit / 8, limit / 8, 2 * limit + 1, limit / 8, limit / 8}) {
      company.push_back(pool.add(need, [&, need] {
        const int others = running++;
        std::this_thread::sleep_for(std::chrono::milliseconds{2});
        // The first count sees who was there at the start, this one who has joined during the
        // sleep.
        const int beside = running - 1;
        --running;
        // Small jobs may share the memory, so only the large one reports its company.
        return need > limit ? std::max(others, beside) : 0;
      }));
    }
    for (std::future<int>& others : company) EXPECT_EQ(others.get(), 0) << limit;
  }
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
  // Fewer threads than cores may have taken the jobs, hence no exact count. hardware_concurrency()
  // may return 0 when the number is unknown, hence the 1.
  EXPECT_LE(threads.size(), std::max(std::thread::hardware_concurrency(), 1U));
}

// As a pack that has been read has its index file encoded: what was added first begins first.
TEST(job_pool, jobs_added_by_jobs_wait_behind_those_added_before) {
  // Serves as the limit and as each job's need, so the letters show the order of starting.
  constexpr std::uint64_t ONE_AT_A_TIME = 1;
  std::mutex mutex;
  std::string order;
  const auto note = [&](char letter) {
    const std::lock_guard lock{mutex};
    order += letter;
  };
  std::vector<std::future<void>> encoded;
  std::promise<void> reading;
  // Holds back the first job until B and C are queued. Otherwise A could add its own job before
  // them, and "a" would rightly come before "B".
  const std::shared_future<void> all_added = reading.get_future().share();
  {
    job_pool pool{ONE_AT_A_TIME};
    std::vector<std::future<void>> read;
    for (const char pack : {'A', 'B', 'C'}) {
      read.push_back(pool.add(ONE_AT_A_TIME, [&, pack] {
        all_added.wait();
        note(pack);
        // Taken only after note() has let go of the same mutex, which a thread must not lock
        // twice.
        const std::lock_guard lock{mutex};
        encoded.push_back(pool.add(ONE_AT_A_TIME, [&, pack] { note(char(pack - 'A' + 'a')); }));
      }));
    }
    reading.set_value();
    // Once these three are done, nothing is added to encoded any more, so the next loop can walk
    // it without the lock.
    for (std::future<void>& done : read) done.get();
    for (std::future<void>& done : encoded) done.get();
  }
  EXPECT_EQ(order, "ABCabc");
}

}  // namespace
}  // namespace tarnel
