/*
 * Turns an item's slot, progress and status bits into the text and the box that stand for them,
 * and logs the shown device items. Two tables pair status bits with a text and a box; str_status
 * and box_status read them through item_status and item_validity, which put an item's sample
 * before its own verdicts. manager_testitems uses that to show a range of states on the devices at
 * hand: it filters the list, then hands its sample rows to the shown items in order.
 */
#include "manager/status.h"

#include <algorithm>
#include <optional>

#include "core/log.h"
#include "core/options.h"
#include "manager/selection.h"
#include "matcher/report.h"

namespace tarnel {
namespace {

// How a status reads and looks.
struct appearance {
  std::uint32_t status;
  string_id text;
  box_id box;
};

// Each row pairs one rank with one age, which makes nine. test_samples turns the same rows into
// samples, so a row added here shows up in the test list too.
constexpr appearance COMPARISONS[] = {
    {STATUS_BETTER | STATUS_NEW, STR_STATUS_BETTER_NEW, BOX_DRVITEM_BN},
    {STATUS_SAME | STATUS_NEW, STR_STATUS_SAME_NEW, BOX_DRVITEM_SN},
    {STATUS_WORSE | STATUS_NEW, STR_STATUS_WORSE_NEW, BOX_DRVITEM_WN},
    {STATUS_BETTER | STATUS_CURRENT, STR_STATUS_BETTER_CUR, BOX_DRVITEM_BC},
    {STATUS_SAME | STATUS_CURRENT, STR_STATUS_SAME_CUR, BOX_DRVITEM_SC},
    {STATUS_WORSE | STATUS_CURRENT, STR_STATUS_WORSE_CUR, BOX_DRVITEM_WC},
    {STATUS_BETTER | STATUS_OLD, STR_STATUS_BETTER_OLD, BOX_DRVITEM_BO},
    {STATUS_SAME | STATUS_OLD, STR_STATUS_SAME_OLD, BOX_DRVITEM_SO},
    {STATUS_WORSE | STATUS_OLD, STR_STATUS_WORSE_OLD, BOX_DRVITEM_WO},
};

// In the order in which they are told; a device has one of them.
constexpr appearance NOT_FOUND_CLASSES[] = {
    {STATUS_NF_STANDARD, STR_STATUS_NF_STANDARD, BOX_DRVITEM_NS},
    {STATUS_NF_UNKNOWN, STR_STATUS_NF_UNKNOWN, BOX_DRVITEM_NU},
    {STATUS_NF_MISSING, STR_STATUS_NF_MISSING, BOX_DRVITEM_NM},
};

// The row's bits must all be set, and others may be: STATUS_BETTER | STATUS_NEW | STATUS_DUP fits
// the better and new row, STATUS_BETTER alone does not.
bool fits(const appearance& row, std::uint32_t status) {
  return (status & row.status) == row.status;
}

box_id box_of(std::span<const appearance> table, std::uint32_t status) {
  const auto row =
      std::ranges::find_if(table, [=](const appearance& each) { return fits(each, status); });
  return row == table.end() ? BOX_DRVITEM : row->box;
}

// The comparisons name a box only for a status that is exactly one of them.
box_id comparison_box(std::uint32_t status) {
  constexpr std::uint32_t COMPARED_BITS = 0xFF;
  // Compares for equality, unlike fits: a further bit among the lower eight gives the plain box,
  // while bits above them do not count.
  const auto row = std::ranges::find(COMPARISONS, status & COMPARED_BITS, &appearance::status);
  return row == std::end(COMPARISONS) ? BOX_DRVITEM : row->box;
}

// Every row that the status fits, one after the other.
std::u16string texts_of(std::span<const appearance> table, std::uint32_t status) {
  std::u16string text;
  // The texts follow one another without a separator; a status that fits no row gives an empty
  // text.
  for (const appearance& row : table) {
    if (fits(row, status)) text += lang_text(row.text);
  }
  return text;
}

std::u16string verdict(const itembar& item) {
  const std::uint32_t status = item_status(item);
  if (status & STATUS_INVALID) return lang_text(STR_STATUS_INVALID);
  if (!(status & STATUS_MISSING)) return texts_of(COMPARISONS, status);
  return format_text(u"%s,%d", lang_text(STR_STATUS_MISSING), item.devicematch->device->cm_problem);
}

// The summary of an install or extraction pass.
std::optional<box_id> pass_box(string_id state) {
  switch (state) {
    case STR_INST_INSTALLING:
    case STR_EXTR_EXTRACTING: return BOX_DRVITEM_D0;
    case STR_INST_COMPLITED: return BOX_DRVITEM_D1;
    case STR_INST_COMPLITED_RB: return BOX_DRVITEM_D2;
    case STR_INST_STOPPING: return BOX_DRVITEM_DE;
    default: return std::nullopt;
  }
}

std::optional<box_id> restore_point_box(string_id state) {
  switch (state) {
    case STR_REST_CREATING: return BOX_DRVITEM_D0;
    case STR_REST_CREATED: return BOX_DRVITEM_D1;
    case STR_REST_FAILED: return BOX_DRVITEM_DE;
    default: return std::nullopt;
  }
}

// The first match wins. A header and an invalid driver keep their box whatever the installation
// did; the state of an installation in turn outranks the missing, unsigned and comparison boxes,
// so a missing driver with STR_INST_OK shows BOX_DRVITEM_D1.
box_id driver_box(const itembar& item) {
  const std::uint32_t status = item_status(item);
  if (item.kind == KIND_HEADER) return BOX_DRVITEM_PN;
  if (status & STATUS_INVALID) return BOX_DRVITEM_IN;
  switch (item.textid) {
    case STR_INST_EXTRACT:
    case STR_INST_INSTALL: return BOX_DRVITEM_D0;
    case STR_INST_OK:
    case STR_EXTR_OK: return BOX_DRVITEM_D1;
    case STR_INST_REBOOT: return BOX_DRVITEM_D2;
    case STR_INST_FAILED:
    case STR_EXTR_FAILED: return BOX_DRVITEM_DE;
    default: break;
  }
  if (status & STATUS_MISSING) return BOX_DRVITEM_MS;
  // Such a driver shares the box of one that is worse and old, however its comparison turned out.
  if (item_validity(item) <= ALTSECT_VALID) return BOX_DRVITEM_WO;
  return comparison_box(status);
}

// One row of the test list. Without a status the driver keeps its own.
struct sample {
  bool starts_group = false;
  string_id textid = STR_EMPTY;
  int permille = 0;
  bool checked = false;
  std::uint32_t status = 0;
  std::uint32_t not_found = 0;
  bool hidden = false;
};

std::vector<sample> test_samples() {
  std::vector<sample> samples = {
      {.starts_group = true, .textid = STR_INST_EXTRACT, .permille = 300, .checked = true},
      {.textid = STR_INST_INSTALL, .permille = 900, .checked = true},
      {.textid = STR_INST_EXTRACT, .permille = 400},
      {.textid = STR_INST_OK},
      {.textid = STR_INST_REBOOT},
      {.textid = STR_INST_FAILED},
      {.starts_group = true, .status = STATUS_INVALID},
      {.status = STATUS_MISSING},
      {.status = STATUS_DUP | STATUS_CURRENT | STATUS_SAME},
  };
  for (const appearance& row : COMPARISONS) {
    // The address tells the first row of the table from the rest, so the nine comparisons form one
    // group.
    samples.push_back({.starts_group = &row == COMPARISONS, .status = row.status});
  }
  samples.push_back({.starts_group = true, .not_found = STATUS_NF_MISSING});
  samples.push_back({.not_found = STATUS_NF_STANDARD});
  samples.push_back({.not_found = STATUS_NF_UNKNOWN});
  return samples;
}

// What the shown items after the samples get, one group for them all.
constexpr sample REST_OF_TEST_LIST{.starts_group = true, .hidden = true};

void show_sample(itembar& item, const sample& row) {
  item.checked = row.checked;
  // A device without a candidate takes the row's group and tick and nothing more, yet the row is
  // used up.
  if (!item.hwidmatch) return;
  if (row.hidden) itembar_show(item, false);
  if (row.textid != STR_EMPTY) item.textid = row.textid;
  if (row.permille) item.permille = row.permille;
  // Set before hwidmatch is cleared below, since a row without a status keeps the driver's own.
  // The signature becomes ALTSECT_SIGNED in any case.
  item.sample = {.status = row.status ? row.status : item.hwidmatch->status};
  if (row.not_found) {
    item.sample->status = row.not_found;
    item.hwidmatch = nullptr;
  }
}

}  // namespace

std::u16string str_status(const itembar& item) {
  // An item without a candidate needs a device or a sample, for item_status reads one of them; a
  // special item has neither.
  if (!item.hwidmatch) return texts_of(NOT_FOUND_CLASSES, item_status(item));
  std::u16string text = verdict(item);
  if (item_status(item) & STATUS_DUP) text += lang_text(STR_STATUS_DUP);
  if (item_validity(item) <= ALTSECT_VALID) text += lang_text(STR_STATUS_NOTSIGNED);
  if (hwidmatch_isindexonly(*item.hwidmatch)) text += lang_text(STR_UPD_WEBSTATUS);
  return text;
}

// The slot decides first. SLOT_EXTRACTING and SLOT_RESTOREPNT go on to the end when their state
// has no box of its own and, having neither candidate nor device, get BOX_DRVITEM.
box_id box_status(const manager& list, int index) {
  const itembar& item = list.items[index];
  switch (index) {
    case SLOT_VIRUS_AUTORUN:
    case SLOT_VIRUS_RECYCLER:
    case SLOT_VIRUS_HIDDEN: return BOX_DRVITEM_VR;
    case SLOT_NODRIVERS:
    case SLOT_DRVDIR:
    case SLOT_SNAPSHOT: return BOX_DRVITEM_IF;
    case SLOT_DOWNLOAD:
    case SLOT_NOUPDATES: return device_items(list).empty() ? BOX_DRVITEM_IF : BOX_DRVITEM_IU;
    case SLOT_EXTRACTING:
      if (const auto box = pass_box(item.textid)) return *box;
      break;
    case SLOT_RESTOREPNT:
      if (const auto box = restore_point_box(item.textid)) return *box;
      break;
    default: break;
  }
  if (item.hwidmatch) return driver_box(item);
  return item.devicematch ? box_of(NOT_FOUND_CLASSES, item_status(item)) : BOX_DRVITEM;
}

void manager_print(const manager& list) {
  if (!options.log_verbose.has(LOG_VERBOSE_MANAGER)) return;
  const state& machine = list.matcher->state;
  int logged = 0;
  log_file("{manager_print\n");
  for (int index = RES_SLOTS; index < list.items.count(); ++index) {
    const itembar& item = list.items[index];
    if (!item.visible || item.kind == KIND_HEADER) continue;
    log_file("\n$%04d, %ws\n", index, str_status(item));
    device_print(*item.devicematch->device, machine);
    if (item.devicematch->driver) {
      log_file("Installed driver\n");
      driver_print(*item.devicematch->driver, machine, list.matcher->rules);
    }
    if (item.hwidmatch) {
      log_file("Available driver\n");
      hwidmatch_print_hr(*item.hwidmatch);
    }
    ++logged;
  }
  log_file("}manager_print[%d]\n\n", logged);
}

void manager_testitems(manager& list, filter_rules rules) {
  rules.filters = FILTER_SHOW_NEWER | FILTER_SHOW_CURRENT;
  // Filtering comes first, since the samples go to shown items alone; the flag then tells
  // manager_groupsize that the groups may no longer ascend.
  manager_filter(list, rules);
  list.is_test_list = true;

  int group = 1;
  for (int slot = SLOT_EMPTY + 1; slot < RES_SLOTS; ++slot) {
    list.items[slot].group = group;
    itembar_show(list.items[slot], true);
  }
  const std::vector<sample> samples = test_samples();
  std::size_t next = 0;
  for (itembar& item : device_items(list)) {
    if (!item.visible) continue;
    const sample& row = next < samples.size() ? samples[next] : REST_OF_TEST_LIST;
    // With 21 rows the samples take groups 2 to 5, after group 1 of the special items. When next
    // is 21 the rest opens group 6; from 22 on the condition fails, so the remaining items stay in
    // it.
    if (next++ <= samples.size() && row.starts_group) ++group;
    item.group = group;
    show_sample(item, row);
  }
}

}  // namespace tarnel
