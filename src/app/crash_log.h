// Leaves a complete log behind when the program faults.
#pragma once

namespace tarnel {

// While it lives, an access violation on any thread is logged and the log closed; the process
// then ends as it would have.
class crash_log {
 public:
  crash_log();
  crash_log(const crash_log&) = delete;
  crash_log& operator=(const crash_log&) = delete;
  ~crash_log();
};

}  // namespace tarnel
