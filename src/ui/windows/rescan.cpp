#include "ui/windows/rescan.h"

#include <atomic>

#include "core/log.h"
#include "core/log_lines.h"
#include "core/options.h"
#include "manager/activity.h"
#include "manager/handover.h"
#include "ui/input/install_actions.h"
#include "ui/shared/ui_state.h"
#include "ui/win32/handles.h"

namespace tarnel {
namespace {

// A window may appear or vanish at any moment of a hand-over. So the matcher is left here for
// whichever thread gets to it first, and the window's own step is owed until it has been taken.
std::atomic<matcher*> offered = nullptr;
std::atomic<bool> window_step_owed = false;

bool adopt_offered(manager& list) {
  matcher* next = offered.exchange(nullptr);
  if (!next) return false;
  manager_handover(list, *next, filter_rules_of(options));
  window_step_owed = true;
  return true;
}

}  // namespace

void gui_handover(live_list& live, matcher& next) {
  offered = &next;
  if (const HWND window = hMain) SendMessageW(window, WM_BUNDLEREADY, 0, 0);
  if (adopt_offered(*live.lock())) post_to_main_window(WM_BUNDLEREADY);
}

void on_device_change(const ui_state& ui, WPARAM wparam, LPARAM lparam) {
  if (installstate == INSTALL_RUNNING) return;
  log_con(LOG_DEVICE_CHANGE, wparam, lparam);
  installmode.assign(RESCAN_KEEPSTATE, lparam <= DEVICECHANGE_KEEP_STATE);
  ui.services.signal_rescan();
}

void on_bundle_ready(ui_state& ui) {
  if (!offered && !window_step_owed) return;
  log_con(LOG_SYNC_BEGIN);
  adopt_offered(*ui.live.lock());
  window_step_owed = false;
  // An open item menu must not act on the driver that now has its item's number.
  if (ui.context_item >= RES_SLOTS) ui.context_item = HIT_NO_ITEM;
  ui.services.check_root();
  redraw_all(ui);
  log_con(LOG_SYNC_END);
  continue_installation(ui);
}

}  // namespace tarnel
