#include <semaphore>

std::binary_semaphore ready{0};

void take() {
  ready.acquire();
}
