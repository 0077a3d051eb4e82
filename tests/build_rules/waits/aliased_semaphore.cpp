// <thread> brings <semaphore> with GCC 12.
#include <thread>

namespace sync = std;

sync::binary_semaphore ready{0};

void wait_until_ready() {
  ready.acquire();
}
