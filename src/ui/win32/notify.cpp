#include "ui/win32/notify.h"

#include <deque>
#include <mutex>
#include <utility>

#include "platform/com.h"

#include <dbt.h>
#include <shobjidl.h>

#include "core/log.h"
#include "ui/win32/handles.h"

namespace tarnel {
namespace {

// With a null window InvalidateRect would repaint the whole desktop.
bool invalidate(HWND window) {
  if (window) InvalidateRect(window, nullptr, FALSE);
  return window != nullptr;
}

class window_host final : public list_host {
 public:
  void redrawfield() override { invalidate(hField); }
  void redrawmainwnd() override { invalidate(hMain); }
  void start_animation() override { post_to_main_window(WM_STARTANIMATION); }
  void request_rescan(rescan_kind kind) override { tarnel::request_rescan(kind); }
};

void set_taskbar(TBPFLAG state, std::int64_t done, std::int64_t total) {
  const HWND window = hMain;
  if (!window) return;
  // For a multithreaded caller COM would start and end a thread each time, and can hang over it.
  const com_scope com{COINIT_APARTMENTTHREADED};
  com_ptr<ITaskbarList3> taskbar;
  CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_ALL, __uuidof(ITaskbarList3),
                   out_param{taskbar}.as_void());
  if (!taskbar || FAILED(taskbar->HrInit())) return;  // before Windows 7
  taskbar->SetProgressValue(window, done, total);
  taskbar->SetProgressState(window, state);
}

std::mutex tasks_mutex;
std::deque<std::function<void()>> waiting_tasks;

std::function<void()> take_task() {
  const std::lock_guard lock{tasks_mutex};
  if (waiting_tasks.empty()) return {};
  std::function<void()> task = std::move(waiting_tasks.front());
  waiting_tasks.pop_front();
  return task;
}

}  // namespace

list_host& window_list_host() {
  static window_host host;
  return host;
}

void redrawmainwnd() {
  if (!invalidate(hMain)) log_err("ERROR in redrawfield(): hField is 0\n");
}

void redrawpopup() {
  invalidate(hPopup);
}

void request_rescan(rescan_kind kind) {
  post_to_main_window(WM_DEVICECHANGE, DBT_DEVNODES_CHANGED,
                      kind == rescan_kind::fresh ? DEVICECHANGE_FRESH : DEVICECHANGE_KEEP_STATE);
}

void close_main_window() {
  post_to_main_window(WM_CLOSE);
}

void flash_main_window() {
  run_on_window_thread([] {
    FLASHWINFO flash{sizeof(flash), hMain, FLASHW_ALL | FLASHW_TIMERNOFG, 1, 0};
    FlashWindowEx(&flash);
  });
}

void taskbar_setprogress(std::int64_t done, std::int64_t total) {
  set_taskbar(TBPF_NORMAL, done, total);
}

void taskbar_clearprogress() {
  set_taskbar(TBPF_NOPROGRESS, 0, 0);
}

void run_on_window_thread(std::function<void()> task) {
  {
    const std::lock_guard lock{tasks_mutex};
    waiting_tasks.push_back(std::move(task));
  }
  post_to_main_window(WM_RUNTASKS);
}

// One at a time, because a task may open a dialog, whose message loop comes back here.
void run_waiting_tasks() {
  while (const std::function<void()> task = take_task()) task();
}

}  // namespace tarnel
