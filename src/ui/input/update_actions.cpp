#include "ui/input/update_actions.h"

#include "core/options.h"
#include "installer/installer.h"
#include "ui/win32/notify.h"

namespace tarnel {
namespace {

class window_host final : public update_host {
 public:
  void show_progress(std::int64_t done, std::int64_t total) override {
    taskbar_setprogress(done, total);
    redrawpopup();
  }

  void download_ended(const updater& updates) override {
    taskbar_clearprogress();
    redrawpopup();
    flash_main_window();
    run_on_window_thread([&updates] { close_when_done(updates); });
  }
};

}  // namespace

update_host& window_update_host() {
  static window_host host;
  return host;
}

void close_when_done(const updater& updates) {
  if (autoinstall.is_on() || updates.is_autoupdate_pending()) return;
  if (options.flags.has(FLAG_AUTOCLOSE) && !is_pass_running() && updates.download_done()) {
    close_main_window();
  }
}

}  // namespace tarnel
