// An event's wait, named as an atomic's would be.
#include <atomic>

#include "platform/event.h"

std::atomic<bool> done;

void finish(tarnel::event& done) {
  done.wait();
}
