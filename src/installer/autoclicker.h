// The prompt watcher. While a driver is installed, Windows may ask whether to go on, which would
// hold up an unattended run. Its prompts come in every language, so they are known by their shape.
#pragma once

#include <thread>

#include "platform/event.h"

namespace tarnel {

// Presses the button of each known prompt for as long as it lives.
class autoclicker {
 public:
  autoclicker();
  ~autoclicker();

 private:
  event done_{event::reset_mode::manual};
  std::thread thread_;
};

// Writes every window of the desktop into the log with its geometry, from which a new prompt can
// be added to the known ones.
void autoclicker_dump();

}  // namespace tarnel
