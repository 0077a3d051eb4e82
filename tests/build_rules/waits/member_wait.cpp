#include <atomic>

void wait_until_set(std::atomic<bool>& done) {
  done.wait(false);
}
