/*
 * Decides which device items are shown and which are ticked. Filtering walks the device items once
 * in list order to set their visibility, then unticks what ended up hidden, and last derives two
 * special items from whether a driver is still shown. Ticking and expanding work on the group
 * number that the items of one device share. manager_filter changes visibility without placing
 * anything, so manager_setpos has to follow it, as in manager_clear.
 */
#include "manager/selection.h"

#include <algorithm>
#include <utility>

#include "manager/activity.h"
#include "manager/filter_table.h"
#include "manager/layout.h"

namespace tarnel {
namespace {

// With any of these the user asks to see drivers that are no improvement.
constexpr std::uint32_t LENIENT_FILTERS =
    FILTER_SHOW_INVALID | FILTER_SHOW_WORSE_RANK | FILTER_SHOW_OLD;

// A working driver is not to be replaced by one unsigned for this Windows, or merely newer.
bool is_worth_offering(const itembar& item, std::uint32_t filters) {
  const devicematch& device = *item.devicematch;
  if ((filters & LENIENT_FILTERS) || device.device->cm_problem != 0 || !device.driver) return true;
  const bool is_merely_newer = (filters & FILTER_SHOW_NEWER) && (item_status(item) & STATUS_WORSE);
  return item_validity(item) > ALTSECT_VALID && !is_merely_newer;
}

bool is_admitted(const itembar& item, std::uint32_t filters) {
  const std::uint32_t status = item_status(item);
  return filters_admit(filter_rule::offers_always, filters, status) ||
         (filters_admit(filter_rule::offers, filters, status) && is_worth_offering(item, filters));
}

// What is dropped here can still be shown by its tick or its result, but it no longer brings out a
// header or counts as the device's driver.
bool is_dropped(const itembar& item, std::uint32_t filters) {
  const bool is_valid = hwidmatch_isvalid(item_validity(item), item.hwidmatch->decorscore);
  return (!(filters & FILTER_SHOW_INVALID) && !is_valid) ||
         (!(filters & FILTER_SHOW_DUP) && (item_status(item) & STATUS_DUP));
}

// One walk down the device items, deciding which are shown.
class filter_walk {
 public:
  explicit filter_walk(const filter_rules& rules) : rules_(rules) {}

  // Clears the expanded and kept bits too, so filtering collapses an open group. It relies on the
  // order of the list: a header directly before its candidate, and a device's lead before its
  // alternatives.
  void visit(itembar& item) {
    item.visible = 0;
    if (item.devicematch->count == 0) {
      if (filters_admit(filter_rule::lists_device, rules_.filters, item_status(item))) show(item);
    } else if (item.kind == KIND_HEADER) {
      header_ = &item;
    } else {
      if (item.kind == KIND_LEAD) has_driver_ = false;
      // With weighs_lead_only an alternative stays hidden even when ticked, and manager_filter
      // then unticks it.
      const bool counts = item.kind == KIND_LEAD || !rules_.weighs_lead_only;
      if (counts && item.hwidmatch) visit_candidate(item);
    }
  }

 private:
  static void show(itembar& item) { item.visible = VIS_FILTER; }

  void visit_candidate(itembar& item) {
    const hwidmatch& candidate = *item.hwidmatch;
    if (item.checked || item.textid != STR_EMPTY) show(item);
    if (is_dropped(item, rules_.filters)) return;

    // Under FILTER_SHOW_ONE a device's first admitted driver shuts out those after it. If the lead
    // lies in an index-only pack, has_driver_ stays false and the next candidate is weighed as
    // well.
    const bool is_wanted = !(rules_.filters & FILTER_SHOW_ONE) || !has_driver_;
    const bool admitted = is_wanted && is_admitted(item, rules_.filters);
    if (admitted) show(item);
    if (item.visible && rules_.shows_pack_names) show_header();
    // A driver as new as the installed one ends the search too; one not yet downloaded never does.
    if ((admitted || (item_status(item) & STATUS_CURRENT)) && !hwidmatch_isindexonly(candidate)) {
      has_driver_ = true;
    }
  }

  // One header stands above each run of drivers from the same pack.
  void show_header() {
    if (!header_ || !header_->hwidmatch) return;
    const std::u16string& pack = hwidmatch_getdrpname(*header_->hwidmatch);
    // The name is kept from one device to the next, so two neighbouring devices served from pack P
    // get one header; once pack Q has been headed in between, P is headed again.
    if (shown_pack_ && *shown_pack_ == pack) return;
    show(*header_);
    shown_pack_ = &pack;
  }

  filter_rules rules_;
  bool has_driver_ = false;  // for the device being walked
  itembar* header_ = nullptr;
  const std::u16string* shown_pack_ = nullptr;
};

void filter_special_items(manager& list, const filter_rules& rules, bool shows_drivers) {
  const bool has_packs = list.matcher->collection.packs.size() > 1;
  const bool is_snapshot = list.matcher->state.is_snapshot;
  const bool nothing_to_offer = !shows_drivers && has_packs && !is_snapshot;
  itembar_show(list.items[SLOT_NOUPDATES], device_items(list).empty() || nothing_to_offer);

  itembar& restore_point = list.items[SLOT_RESTOREPNT];
  itembar_show(restore_point, shows_drivers && !is_snapshot && rules.allows_restore_point);
  // A result such as STR_REST_CREATED is left standing when the list is filtered again.
  if (restore_point.textid == STR_EMPTY) restore_point.textid = STR_RESTOREPOINT;
}

// A pass that waits for a download has already chosen its packs.
bool is_selection_frozen() {
  return installstate != INSTALL_IDLE && download_running;
}

bool is_offered_driver(const itembar& item) {
  return item.hwidmatch && item.kind != KIND_HEADER && !(item_status(item) & STATUS_INVALID);
}

}  // namespace

filter_rules filter_rules_of(const options_record& chosen) {
  return {.filters = chosen.filters.load(),
          .weighs_lead_only = chosen.flags.has(FLAG_FILTERSP),
          .shows_pack_names = chosen.flags.has(FLAG_SHOWDRPNAMES2),
          .allows_restore_point = !chosen.flags.has(FLAG_NORESTOREPNT)};
}

void manager_filter(manager& list, const filter_rules& rules) {
  filter_walk walk{rules};
  for (itembar& item : device_items(list)) walk.visit(item);

  bool shows_drivers = false;
  // Runs after the walk, because the walk reads the ticks to keep ticked drivers in view.
  for (itembar& item : device_items(list)) {
    if (item.visible && item.hwidmatch) {
      shows_drivers = true;
    } else {
      item.checked = false;
    }
  }
  filter_special_items(list, rules, shows_drivers);
}

void manager_toggle(manager& list, int index) {
  if (is_selection_frozen() || !list.items.has_index(index)) return;
  itembar& item = list.items[index];
  if (index >= RES_SLOTS && (!item.hwidmatch || item.kind == KIND_HEADER)) return;

  // Read before the loop, which clears the item's own tick too. With A ticked, a click on B leaves
  // B alone ticked in the group; a second click on B leaves none.
  const bool checked = !item.checked;
  for (itembar& other : list.items) {
    if (other.group == item.group) other.checked = false;
  }
  item.checked = checked;
  if (!checked && installstate != INSTALL_IDLE) item.textid = STR_INST_STOPPING;
  if (index == SLOT_RESTOREPNT) manager_setrestorepnt(list, checked);

  // The tick is already set here, so the collapse keeps the chosen alternative in view through
  // VIS_KEPT.
  if (checked && index >= RES_SLOTS && (item.visible & VIS_EXPANDED)) manager_expand(list, index);
  list.host->redrawmainwnd();  // The install button counts the ticks.
}

void manager_selectall(manager& list) {
  if (is_selection_frozen()) return;
  const itembar& restore_point = list.items[SLOT_RESTOREPNT];
  if (restore_point.visible && restore_point.textid == STR_RESTOREPOINT) {
    manager_setrestorepnt(list, true);
  }
  int taken_group = -1;
  for (itembar& item : device_items(list)) {
    item.checked = false;
    if (!item.visible || !item.hwidmatch || item.kind == KIND_HEADER) continue;
    // The first shown driver claims its group even when it has a result and so stays unticked; its
    // alternatives are then passed over. The initial -1 matches no group.
    if (std::exchange(taken_group, item.group) != item.group) {
      item.checked = item.textid == STR_EMPTY;
    }
  }
}

void manager_selectnone(manager& list) {
  if (is_selection_frozen()) return;
  if (list.items[SLOT_RESTOREPNT].visible) manager_setrestorepnt(list, false);
  for (itembar& item : device_items(list)) item.checked = false;
}

void manager_expand(manager& list, int index) {
  if (!list.items.has_index(index)) return;
  const int group = list.items[index].group;
  const bool collapse = list.items[index].visible & VIS_EXPANDED;
  for (itembar& item : device_items(list)) {
    if (item.group != group || item.kind == KIND_HEADER) continue;
    if (collapse) {
      // An unticked alternative shown by expansion alone goes from 2 to 0 and disappears, a ticked
      // one goes from 2 to 4, and an unticked driver that the filter admits goes from 3 to 1.
      item.visible = (item.visible & VIS_FILTER) | (item.checked ? VIS_KEPT : 0);
    } else if (is_offered_driver(item)) {
      item.visible |= VIS_EXPANDED;
    }
  }
  manager_setpos(list);
}

void manager_setrestorepnt(manager& list, bool on) {
  list.items[SLOT_RESTOREPNT].checked = on;
  manager_setpos(list);
  list.host->redrawfield();
}

void manager_clear(manager& list, const filter_rules& rules) {
  // The results go before manager_filter runs, since the walk keeps a driver with a result in
  // view.
  for (itembar& item : device_items(list)) {
    item.textid = STR_EMPTY;
    item.permille = 0;
  }
  itembar_show(list.items[SLOT_EXTRACTING], false);
  list.items[SLOT_RESTOREPNT].textid = STR_RESTOREPOINT;
  manager_filter(list, rules);
  manager_setpos(list);
  list.host->request_rescan(rescan_kind::fresh);
}

int manager_groupsize(const manager& list, int group) {
  // Every repaint asks this for each item in view. Groups ascend, except in the test list.
  std::span<const itembar> items = device_items(list);
  // The binary searches need ascending groups. manager_testitems renumbers the shown items and
  // leaves the hidden ones their old numbers, so there the whole list is searched.
  if (!list.is_test_list) {
    items = {std::ranges::lower_bound(items, group, {}, &itembar::group),
             std::ranges::upper_bound(items, group, {}, &itembar::group)};
  }
  return static_cast<int>(std::ranges::count_if(
      items, [=](const itembar& item) { return item.group == group && is_offered_driver(item); }));
}

int manager_countticked(const manager& list) {
  return static_cast<int>(std::ranges::count_if(device_items(list), &itembar::checked));
}

}  // namespace tarnel
