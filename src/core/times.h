// How long the main steps took, in milliseconds; logged as a table at exit.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/clock.h"

namespace tarnel {

using time_slot = std::atomic<std::int32_t>;

struct times_table {
  tick program_start = 0;
  time_slot devicescan, indexes, sysinfo, matcher, chkupdate, startup, indexsave, indexprint, total;
  std::atomic<tick> test;  // when the fast system information was last gathered
  std::atomic<int> errors;
};

inline times_table times;

// Stores the time from its creation to the end of its scope.
class stopwatch {
 public:
  explicit stopwatch(time_slot& slot) : slot_(slot) {}
  stopwatch(const stopwatch&) = delete;
  stopwatch& operator=(const stopwatch&) = delete;
  ~stopwatch() { slot_ = milliseconds_since(start_); }

 private:
  time_slot& slot_;
  tick start_ = tick_count();
};

void log_times();

}  // namespace tarnel
