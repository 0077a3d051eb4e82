#include "platform/event.h"

#include <condition_variable>
#include <mutex>

namespace tarnel {

struct event::native {
  std::mutex mutex;
  std::condition_variable changed;
  bool manual = false;
  bool is_set = false;

  bool take() {
    if (!is_set) return false;
    is_set = manual;
    return true;
  }
};

event::event(reset_mode mode) : native_(std::make_unique<native>()) {
  native_->manual = mode == reset_mode::manual;
}

event::~event() = default;

void event::set() {
  const std::lock_guard lock{native_->mutex};
  native_->is_set = true;
  native_->changed.notify_all();
}

void event::reset() {
  const std::lock_guard lock{native_->mutex};
  native_->is_set = false;
}

void event::wait() {
  std::unique_lock lock{native_->mutex};
  native_->changed.wait(lock, [this] { return native_->take(); });
}

bool event::wait_for(std::chrono::milliseconds limit) {
  std::unique_lock lock{native_->mutex};
  return native_->changed.wait_for(lock, limit, [this] { return native_->take(); });
}

}  // namespace tarnel
