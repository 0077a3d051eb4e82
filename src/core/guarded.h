// A text or record that threads share: it is copied in and out under a mutex of its own.
#pragma once

#include <mutex>
#include <utility>

namespace tarnel {

template <typename T>
class guarded {
 public:
  guarded() = default;
  explicit guarded(T value) : value_(std::move(value)) {}

  T load() const {
    const std::lock_guard lock{mutex_};
    return value_;
  }

  // Copies out only what `pick` returns. It runs under the mutex, so it must do nothing else.
  template <typename Pick>
  auto load(Pick pick) const {
    const std::lock_guard lock{mutex_};
    return pick(value_);
  }

  void store(T value) {
    const std::lock_guard lock{mutex_};
    value_ = std::move(value);
  }

 private:
  mutable std::mutex mutex_;
  T value_{};
};

}  // namespace tarnel
