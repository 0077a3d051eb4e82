// What the check lets pass: std::stop_callback, std::latch and x.wait() in comments and texts,
// waits of a condition_variable and of what is not an atomic.
#include <condition_variable>
#include <mutex>
#include <stop_token>

#include "flag.h"

/* A std::binary_semaphore would lose the wake-up; done.wait(false) too. */
const char* const told = "std::counting_semaphore and std::atomic_wait(";
const char quote = '"';
const char* const raw = R"(a "std::barrier" here)";

struct event {
  void wait() {}
  void notify_all() {}
};

void wait(flag& f, event& ready, std::stop_token stop) {
  std::mutex mutex;
  std::condition_variable saved;
  std::unique_lock lock{mutex};
  saved.wait(lock, [&] { return stop.stop_requested() || f.count_ > 20'000; });
  saved.notify_all();
  ready.wait();
  ready.notify_all();
  f.ready_.test_and_set();
}
