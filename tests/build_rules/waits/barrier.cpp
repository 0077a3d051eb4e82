#include <barrier>

std::barrier in_step{8};

void arrive() {
  in_step.arrive_and_wait();
}
