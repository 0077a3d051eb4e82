// Starts and stops install passes, each on a thread of its own, and chains them for autoinstall.
// Only the window's thread calls it.
#pragma once

#include <atomic>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "installer/install_pass.h"

namespace tarnel {

// True from the moment a pass is started until it has wound up.
bool is_pass_running();

// Whether passes follow each other without being asked. It begins as the options say
// ("-autoinstall", "-PATH"), the reboot option arms it for a pass under way, and it ends when a
// pass finds nothing left to do or is stopped. Any thread reads it; the installer alone changes it.
class autoinstall_word {
 public:
  bool is_on() const { return on_; }

  void begin(bool asked) { on_ = asked; }
  void arm() { on_ = true; }
  void end() { on_ = false; }

 private:
  std::atomic<bool> on_ = false;
};

inline autoinstall_word autoinstall;

// Flips the reboot option, also for a pass that is under way. It never starts one.
void toggle_reboot();

class installer {
 public:
  // Autoinstall begins as the options ask.
  explicit installer(const install_services& services);
  // Stops a running pass and waits for it.
  ~installer();

  // Installs the ticked drivers. Refused unless installstate is INSTALL_IDLE.
  void start_install();
  // Copies the ticked drivers into the folder. Refused while a pass runs.
  void start_extract(std::u16string target);
  // Asks a running pass to end; a driver that is being installed is finished first.
  void stop();

  // What the passes have come to so far.
  const run_outcome& outcome() const { return services_.outcome; }

  // To be taken after every hand-over. True when autoinstall has just found nothing left to do,
  // which makes the finishing commands due.
  [[nodiscard]] bool autoinstall_step();

 private:
  int tick_untried_drivers();
  void installer_start(const std::optional<std::u16string>& target);
  void thread_install(std::stop_token stop, const std::optional<std::u16string>& target);
  void show_end(bool extracting);

  const install_services services_;
  // These two belong to the pass's thread while it runs.
  std::optional<extraction_folder> scratch_;
  install_tally tally_;
  // What autoinstall has asked for since it began. A list that loses its results to a fresh rescan
  // would otherwise offer a failing driver for ever.
  std::set<install_job> tried_;
  std::jthread thread_;
};

}  // namespace tarnel
