#include "installer/pass_items.h"

#include "core/log.h"
#include "installer/progress.h"
#include "manager/activity.h"
#include "manager/layout.h"
#include "manager/selection.h"
#include "matcher/report.h"

namespace tarnel {
namespace {

constexpr int RESTORE_POINT_PERMILLE = PERMILLE_FULL / 2;  // Windows reports no progress.

std::optional<int> next_due(const manager& list) {
  const int count = static_cast<int>(list.items.size());
  for (int step = 1; step <= count; ++step) {
    const int index = (list.installer_curitem + step) % count;
    if (is_due(list.items[index])) return index;
  }
  return std::nullopt;
}

}  // namespace

// Calls change(list, item) unless the item is gone, and shows the outcome.
template <typename Change>
void pass_items::change_current(Change change) {
  int permille = 0;
  {
    const auto list = live_.lock();
    if (list->installer_curitem != SLOT_EMPTY) change(*list, list->items[list->installer_curitem]);
    permille = installer_totalprogress(*list);
    list->host->redrawfield();
  }
  if (permille == taskbar_permille_ || installstate != INSTALL_RUNNING) return;
  taskbar_permille_ = permille;
  display_.show_progress(permille);
}

std::vector<install_job> pass_items::due_jobs() {
  const auto list = live_.lock();
  std::vector<install_job> jobs;
  for (const itembar& item : device_items(*list)) {
    if (is_due(item)) jobs.push_back(job_of(*item.hwidmatch));
  }
  return jobs;
}

bool pass_items::take_restore_point() {
  {
    const auto list = live_.lock();
    if (!list->items[SLOT_RESTOREPNT].checked) return false;
    list->installer_curitem = SLOT_RESTOREPNT;
  }
  set_state(STR_REST_CREATING, RESTORE_POINT_PERMILLE);
  return true;
}

void pass_items::finish_restore_point(bool created) {
  const auto list = live_.lock();
  itembar& item = list->items[SLOT_RESTOREPNT];
  item.textid = created ? STR_REST_CREATED : STR_REST_FAILED;
  item.permille = 0;
  manager_setrestorepnt(*list, false);
  list->host->redrawmainwnd();
}

std::optional<install_job> pass_items::take_driver() {
  const auto list = live_.lock();
  const std::optional<int> index = next_due(*list);
  if (!index) return std::nullopt;

  const hwidmatch& match = *list->items[*index].hwidmatch;
  log_con("Installing $%04d\n", *index);
  hwidmatch_print_hr(match);
  list->installer_curitem = *index;
  manager_scrollto(*list, *index);
  return job_of(match);
}

bool pass_items::is_ticked() {
  const auto list = live_.lock();
  return list->installer_curitem != SLOT_EMPTY && list->items[list->installer_curitem].checked;
}

void pass_items::set_state(string_id state, int permille) {
  change_current([&](manager&, itembar& item) {
    item.textid = state;
    item.permille = permille;
  });
}

void pass_items::set_progress(int permille) {
  change_current([&](manager&, itembar& item) {
    item.permille = itembar_isactive(item.textid) ? permille : 0;
  });
}

void pass_items::finish_driver(string_id state, std::uint32_t code) {
  change_current([&](manager& list, itembar& item) {
    // Another driver of the device may do better.
    if (state == STR_INST_FAILED && !(item.visible & VIS_EXPANDED)) {
      manager_expand(list, list.installer_curitem);
    }
    item.textid = state;
    item.error_code = static_cast<std::int32_t>(code);
    item.permille = state == STR_EXTR_OK ? PERMILLE_FULL : 0;
    item.checked = false;
    list.host->redrawmainwnd();
  });
}

void pass_items::show_stopped() {
  live_.lock()->items[SLOT_EXTRACTING].textid = STR_INST_STOPPING;
  finish_driver(STR_INST_STOPPING);
}

}  // namespace tarnel
