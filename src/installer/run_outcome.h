// What a run with the list has come to, as its exit code tells it. The install thread reports each
// pass and each restart that a driver asks for; the window and the entry read it.
#pragma once

#include <atomic>
#include <cstdint>

namespace tarnel {

// The exit code after a pass: the drivers installed, and these.
constexpr std::uint32_t EXIT_PER_FAILURE = 0x10000;
constexpr std::uint32_t EXIT_NEEDS_RESTART = 0x40000000;

class run_outcome {
 public:
  // 0 until a pass has ended.
  std::uint32_t exit_code() const { return exit_code_; }
  // Once a driver of the run has asked for it, whatever the passes after it do.
  bool needs_restart() const { return needs_restart_; }

  void restart_needed() { needs_restart_ = true; }
  // The last pass decides the code.
  void pass_ended(std::uint32_t installed, std::uint32_t failed) {
    exit_code_ = installed + failed * EXIT_PER_FAILURE + (needs_restart_ ? EXIT_NEEDS_RESTART : 0);
  }

 private:
  std::atomic<std::uint32_t> exit_code_ = 0;
  std::atomic<bool> needs_restart_ = false;
};

}  // namespace tarnel
