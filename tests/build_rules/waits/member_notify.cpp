#include "flag.h"

void set(flag& f) {
  f.count_ = 1;
  f.ready_.test_and_set();
  // clang-format off
  f.ready_ .notify_all();
}
