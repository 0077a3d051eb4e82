#include <atomic>

void wait_until_set(int& value) {
  std::atomic_ref<int>{value}.wait(0);
}
