#include "platform/event.h"

#include "platform/win32.h"

namespace tarnel {

struct event::native {
  unique_handle handle;
};

event::event(reset_mode mode) : native_(std::make_unique<native>()) {
  native_->handle.reset(CreateEventW(nullptr, mode == reset_mode::manual, FALSE, nullptr));
}

event::~event() = default;

void event::set() {
  SetEvent(native_->handle.get());
}

void event::reset() {
  ResetEvent(native_->handle.get());
}

void event::wait() {
  WaitForSingleObject(native_->handle.get(), INFINITE);
}

bool event::wait_for(std::chrono::milliseconds limit) {
  const auto milliseconds = static_cast<DWORD>(limit.count());
  return WaitForSingleObject(native_->handle.get(), milliseconds) == WAIT_OBJECT_0;
}

}  // namespace tarnel
