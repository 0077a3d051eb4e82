// What an install pass asks of Windows and of the window. All is called on the pass's thread, with
// the list unlocked.
#pragma once

#include <chrono>
#include <cstdint>
#include <stop_token>
#include <string_view>

#include "archive/extract.h"
#include "archive/extraction.h"
#include "install64/exit_code.h"
#include "installer/extraction_folder.h"

namespace tarnel {

struct install_result {
  std::uint32_t code = DRIVER_INSTALLED;  // or the system's error code
  bool reboot = false;

  bool installed() const { return code == DRIVER_INSTALLED; }
};

class install_system {
 public:
  // Returns 7-Zip's exit code.
  virtual int extract(const extraction_request& request, extract_progress& progress) = 0;
  // `scratch` takes the companion program, where that is needed.
  virtual install_result driver_install(std::u16string_view hwid, std::u16string_view inf,
                                        extraction_folder& scratch) = 0;
  virtual bool create_restore_point() = 0;
  // Copies the system's own record of driver installations into the log folder.
  virtual void save_setup_log() = 0;
  virtual void open_folder(std::u16string_view folder) = 0;
  // Ends early when a stop is requested.
  virtual void pause(std::chrono::milliseconds time, std::stop_token stop) = 0;

 protected:
  ~install_system() = default;
};

class pass_display {
 public:
  // On the taskbar; 0 shows none.
  virtual void show_progress(int permille) = 0;
  virtual void flash() = 0;

 protected:
  ~pass_display() = default;
};

}  // namespace tarnel
