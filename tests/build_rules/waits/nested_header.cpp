#include "pass.h"

void wait_for_start(pass& p) {
  p.started.ready_.wait(false);
}
