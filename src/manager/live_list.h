// The one item list that is shown, and the lock under which every thread reaches it.
#pragma once

#include <mutex>
#include <utility>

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

 private:
  std::recursive_mutex sync_cs_;  // a window procedure may be entered again while it holds this
  manager list_;
};

}  // namespace tarnel
