// Work that follows changes which are reported one at a time, as a total follows each row's tick.
// A change of many rows at once is one batch, and the work is done once, at its end, rather than
// once for every row.
#pragma once

#include <functional>
#include <utility>

#include "platform/unique_any.h"

namespace tarnel {

class batched {
 public:
  explicit batched(std::function<void()> work) : work_(std::move(work)) {}

  // For each change: the work is done at once, unless a batch is under way.
  void changed() {
    if (depth_ == 0) work_();
  }

  // Whatever the step changes is one batch. Its end does the work, even when nothing was reported,
  // and a batch within a batch leaves that to the outer one. A step that fails ends its batch
  // without the work, and its exception goes on to the caller.
  void as_one(auto step) {
    {
      ++depth_;
      const scope_exit leave{[this] { --depth_; }};
      step();
    }
    if (depth_ == 0) work_();
  }

 private:
  std::function<void()> work_;
  int depth_ = 0;
};

}  // namespace tarnel
