#include <atomic>

void wait_until_set(std::atomic<bool>* done) {
  std::atomic_wait(done, false);
}
