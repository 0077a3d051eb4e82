// An install pass's view of the item list. Each call takes the lock once and finds the current item
// anew, for the list may be replaced between any two of them, and the item may be gone from it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "installer/install_system.h"
#include "installer/job.h"
#include "manager/live_list.h"

namespace tarnel {

class pass_items {
 public:
  pass_items(live_list& live, pass_display& display) : live_(live), display_(display) {}

  // The drivers that are still to be worked, the current one among them.
  std::vector<install_job> due_jobs();

  // Makes the restore-point item the current one, if it is ticked.
  bool take_restore_point();
  void finish_restore_point(bool created);

  // Makes the next due driver the current item, starting over at the top after the last one.
  std::optional<install_job> take_driver();
  bool is_ticked();
  void set_state(string_id state, int permille);
  // Has no effect on an item whose state shows no bar.
  void set_progress(int permille);
  // Shows how the item ended, with the error code of a failure, and unticks it.
  void finish_driver(string_id state, std::uint32_t code = 0);
  void show_stopped();

 private:
  template <typename Change>
  void change_current(Change change);

  live_list& live_;
  pass_display& display_;
  int taskbar_permille_ = 0;
};

}  // namespace tarnel
