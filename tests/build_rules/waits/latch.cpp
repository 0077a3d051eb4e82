#include <latch>

std::latch all_started{8};

void start() {
  all_started.arrive_and_wait();
}
