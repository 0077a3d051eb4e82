// The one item list that is shown, and the lock under which every thread reaches it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>

#include "manager/manager.h"

namespace tarnel {

// The lock also keeps the shown bundle alive: a bundle is freed only after the list has left it.
// So nothing that points into the list or its bundle may outlive the access; copy what is needed
// later. It is held briefly: never across file work, a wait, a menu, a dialog, or a call that
// waits for another thread.
class live_list {
 public:
  class access {
   public:
    access(std::recursive_mutex& mutex, manager& list) : lock_(mutex), list_(list) {}
    manager& operator*() const { return list_; }
    manager* operator->() const { return &list_; }

   private:
    std::lock_guard<std::recursive_mutex> lock_;
    manager& list_;
  };

  live_list(matcher& matches, list_host& host) : list_(matches, host) {}

  [[nodiscard]] access lock() { return {sync_cs_, list_}; }

  // A scan's snapshot is the one record of the machine as it was, and an installation may end the
  // process. So a snapshot is due from before a bundle's list is shown until it has been written
  // (or given up), and installations wait for it.
  void expect_snapshot() {
    const std::lock_guard lock{snapshot_mutex_};
    is_snapshot_due_ = true;
  }
  void snapshot_written() {
    {
      const std::lock_guard lock{snapshot_mutex_};
      is_snapshot_due_ = false;
    }
    snapshot_saved_.notify_all();
  }
  // False when stopped first. It looks at the token now and then rather than waking at the stop:
  // with GCC 12 on Windows a wait on a stop token can miss the stop and hang.
  [[nodiscard]] bool wait_for_snapshot(const std::stop_token& stop) {
    std::unique_lock lock{snapshot_mutex_};
    while (is_snapshot_due_) {
      if (stop.stop_requested()) return false;
      snapshot_saved_.wait_for(lock, STOP_POLL_PERIOD);
    }
    return true;
  }

 private:
  std::recursive_mutex sync_cs_;  // a window procedure may be entered again while it holds this
  manager list_;

  static constexpr std::chrono::milliseconds STOP_POLL_PERIOD{50};
  std::mutex snapshot_mutex_;
  std::condition_variable snapshot_saved_;
  bool is_snapshot_due_ = false;
};

}  // namespace tarnel
