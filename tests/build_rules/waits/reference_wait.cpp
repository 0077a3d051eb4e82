#include "flag.h"

void wait_for_count(flag& f) {
  auto& count = f.count_;
  count.wait(0);
}
