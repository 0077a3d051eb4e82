#include <semaphore>

std::counting_semaphore<4> slots{4};

void take() {
  slots.acquire();
}
