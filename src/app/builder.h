// The thread that builds a bundle for each rescan and hands it to the list.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>

#include "app/bundle.h"
#include "platform/event.h"

namespace tarnel {

// Both run on the builder's thread.
struct builder_hooks {
  std::function<void(matcher&)> hand_over;  // returns once the list has moved on to the matcher
  std::function<void()> after_each;         // once a bundle has been logged, shown or not
};

// Owns two bundles, the shown one and the next, and the list that shows the first.
class bundle_builder {
 public:
  // The shown bundle begins without devices, but with enough for the system panel.
  explicit bundle_builder(list_host& host);
  ~bundle_builder() { stop(); }

  live_list& live() { return live_; }

  // Begins with the first bundle.
  void start(builder_hooks hooks);
  // Requests that come during one build cause one more.
  void request_rescan() { rescan_.set(); }
  // Which machine the bundles show that are built from now on: this one, or the snapshot that the
  // options name when the build begins. Any thread.
  void set_statemode(state_mode shown) { statemode_ = shown; }
  // Returns when the bundle in work, if any, has been finished and saved.
  void stop();

 private:
  void thread_sync();
  void build_next();
  void bundle_lowprioritywork(const bundle& done);

  std::array<std::optional<bundle>, 2> bundles_;
  int bundle_shown_ = 1;
  live_list live_;
  builder_hooks hooks_;
  event rescan_{event::reset_mode::automatic};
  std::atomic<bool> sync_quit_ = false;
  // It begins as the options ask ("-ls:"), and the window changes it.
  std::atomic<state_mode> statemode_ = options.start_mode;
  // The builder's thread takes each of them once.
  first_bundle_requests first_;
  std::thread thread_;
};

}  // namespace tarnel
