#include <atomic>

std::atomic<int> counts[2];

void wait_for_count() {
  counts[1].wait(0);
}
