#include <atomic>

std::atomic<bool> first, second;

void wait_for_second() {
  second.wait(false);
}
