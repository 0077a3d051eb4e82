// An item list without a window, and a fixture that resets everything a list depends on.
#pragma once

#include <atomic>

#include "manager/activity.h"
#include "manager/manager.h"
#include "support/built_in_vaults.h"
#include "support/fresh_options.h"

namespace tarnel {

struct counting_host final : list_host {
  void redrawfield() override {}
  void redrawmainwnd() override {}
  void start_animation() override {}
  void request_rescan(rescan_kind /*kind*/) override { ++rescans; }

  std::atomic<int> rescans = 0;
};

class with_list_defaults : public with_fresh_options {
 protected:
  with_list_defaults() {
    use_built_in_vaults();
    installstate = INSTALL_IDLE;
    installmode.store(0);
    reboot_option = false;
    download_running = false;
  }

  counting_host host;
};

}  // namespace tarnel
