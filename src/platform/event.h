// A signal from one thread to another, with the rules of a Windows event.
#pragma once

#include <chrono>
#include <memory>

namespace tarnel {

class event {
 public:
  // An automatic event is reset by the wait that it ends; a manual one stays set until reset().
  enum class reset_mode { automatic, manual };

  explicit event(reset_mode mode);
  event(const event&) = delete;
  event& operator=(const event&) = delete;
  ~event();

  void set();
  void reset();
  void wait();
  // False when the time ran out. A limit of zero only looks.
  bool wait_for(std::chrono::milliseconds limit);

 private:
  struct native;
  std::unique_ptr<native> native_;
};

}  // namespace tarnel
