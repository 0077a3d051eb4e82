#include "ui/input/install_actions.h"

#include "core/log.h"
#include "core/options.h"
#include "core/path.h"
#include "core/system.h"
#include "installer/autoclicker.h"
#include "manager/activity.h"
#include "ui/input/update_actions.h"
#include "ui/shared/ui_state.h"
#include "ui/win32/file_dialogs.h"
#include "ui/win32/notify.h"

namespace tarnel {
namespace {

class taskbar_display final : public pass_display {
 public:
  void show_progress(int permille) override {
    permille > 0 ? taskbar_setprogress(permille, PERMILLE_FULL) : taskbar_clearprogress();
  }
  void flash() override { flash_main_window(); }
};

void copy_program_to(std::u16string_view folder) {
  const std::u16string program = program_path();
  const std::u16string copy = join_path(folder, u"drv.exe");
  if (copy_file(program, copy) != 0) {
    log_err("ERROR in extractto(): failed CopyFile(%ws,%ws)\n", program, copy);
  }
}

void finish_autoinstall(const ui_state& ui) {
  if (reboot_option) {
    run_command(u"Shutdown.exe", u"-r -t 3", SW_HIDE, wait_mode::no_wait);
  } else {
    const bool needs_restart = ui.services.passes.outcome().needs_restart();
    run_user_command(needs_restart ? options.finishrb_cmd : options.finish_cmd);
  }
  close_when_done(ui.services.updates);
}

}  // namespace

pass_display& window_pass_display() {
  static taskbar_display display;
  return display;
}

void extractto(const ui_state& ui) {
  if (is_pass_running()) return;
  const std::optional<std::u16string> folder = choose_folder(ui.main, lang_text(STR_EXTRACTFOLDER));
  // Autoinstall may have begun a pass behind the dialog.
  if (!folder || is_pass_running()) return;
  copy_program_to(*folder);
  ui.services.passes.start_extract(join_path(*folder, u"drivers"));
}

void continue_installation(const ui_state& ui) {
  if (ui.services.passes.autoinstall_step()) finish_autoinstall(ui);
}

void record_windows() {
  autoclicker_dump();
  MessageBoxW(nullptr, L"Windows data recorded into the log.", L"Message", MB_OK);
}

}  // namespace tarnel
