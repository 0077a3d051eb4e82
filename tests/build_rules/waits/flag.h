#pragma once

#include <atomic>

struct flag {
  std::atomic_flag ready_;
  std::atomic<int> count_{0};
};
