#include "manager/status.h"

#include <algorithm>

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

constexpr appearance NOT_FOUND_CLASSES[] = {
    {STATUS_NF_MISSING, STR_STATUS_NF_MISSING, BOX_DRVITEM_NM},
    {STATUS_NF_STANDARD, STR_STATUS_NF_STANDARD, BOX_DRVITEM_NS},
    {STATUS_NF_UNKNOWN, STR_STATUS_NF_UNKNOWN, BOX_DRVITEM_NU},
};

appearance appearance_of(std::span<const appearance> table, std::uint32_t status) {
  const auto row = std::ranges::find_if(
      table, [=](const appearance& each) { return (status & each.status) == each.status; });
  return row == table.end() ? appearance{0, STR_EMPTY, BOX_DRVITEM} : *row;
}

std::u16string text_of(std::span<const appearance> table, std::uint32_t status) {
  const string_id text = appearance_of(table, status).text;
  return text == STR_EMPTY ? std::u16string() : lang_text(text);
}

std::u16string verdict(const itembar& item) {
  const std::uint32_t status = item.hwidmatch->status;
  if (status & STATUS_INVALID) return lang_text(STR_STATUS_INVALID);
  if (!(status & STATUS_MISSING)) return text_of(COMPARISONS, status);
  return format_text(u"%s,%d", lang_text(STR_STATUS_MISSING), item.devicematch->device->cm_problem);
}

box_id pass_box(string_id state) {
  switch (state) {
    case STR_INST_INSTALLING:
    case STR_EXTR_EXTRACTING:
    case STR_REST_CREATING: return BOX_DRVITEM_D0;
    case STR_INST_COMPLITED:
    case STR_REST_CREATED: return BOX_DRVITEM_D1;
    case STR_INST_COMPLITED_RB: return BOX_DRVITEM_D2;
    case STR_REST_FAILED: return BOX_DRVITEM_DE;
    default: return BOX_DRVITEM;
  }
}

box_id driver_box(const itembar& item) {
  const hwidmatch& candidate = *item.hwidmatch;
  if (item.kind == KIND_HEADER) return BOX_DRVITEM_PN;
  if (candidate.status & STATUS_INVALID) return BOX_DRVITEM_IN;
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
  if (candidate.status & STATUS_MISSING) return BOX_DRVITEM_MS;
  if (candidate.altsectscore != ALTSECT_SIGNED) return BOX_DRVITEM_WO;
  return appearance_of(COMPARISONS, candidate.status).box;
}

// One row of the test list. Without a status the driver keeps its own.
struct sample {
  bool starts_group = false;
  string_id textid = STR_EMPTY;
  int permille = 0;
  bool checked = false;
  std::uint32_t status = 0;
  std::uint32_t not_found = 0;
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
    samples.push_back({.starts_group = &row == COMPARISONS, .status = row.status});
  }
  for (const appearance& row : NOT_FOUND_CLASSES) {
    samples.push_back({.starts_group = &row == NOT_FOUND_CLASSES, .not_found = row.status});
  }
  return samples;
}

void show_sample(itembar& item, const sample& row) {
  item.checked = row.checked;
  item.hwidmatch->altsectscore = ALTSECT_SIGNED;
  if (row.textid != STR_EMPTY) item.textid = row.textid;
  if (row.permille) item.permille = row.permille;
  if (row.status) item.hwidmatch->status = row.status;
  if (row.not_found) {
    item.devicematch->status = row.not_found;
    item.hwidmatch = nullptr;
  }
}

}  // namespace

std::u16string str_status(const itembar& item) {
  if (!item.hwidmatch) return text_of(NOT_FOUND_CLASSES, item.devicematch->status);
  const hwidmatch& candidate = *item.hwidmatch;
  std::u16string text = verdict(item);
  if (candidate.status & STATUS_DUP) text += lang_text(STR_STATUS_DUP);
  if (candidate.altsectscore != ALTSECT_SIGNED) text += lang_text(STR_STATUS_NOTSIGNED);
  if (hwidmatch_isindexonly(candidate)) text += lang_text(STR_UPD_WEBSTATUS);
  return text;
}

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
      return item.textid == STR_INST_STOPPING ? BOX_DRVITEM_DE : pass_box(item.textid);
    case SLOT_RESTOREPNT: return pass_box(item.textid);
    default: break;
  }
  if (item.hwidmatch) return driver_box(item);
  return appearance_of(NOT_FOUND_CLASSES, item.devicematch ? item.devicematch->status : 0).box;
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
      driver_print(*item.devicematch->driver, machine);
    }
    if (item.hwidmatch) {
      log_file("Available driver\n");
      hwidmatch_print_hr(*item.hwidmatch);
    }
    ++logged;
  }
  log_file("}manager_print[%d]\n\n", logged);
}

void manager_testitems(manager& list) {
  manager_filter(list, FILTER_SHOW_NEWER | FILTER_SHOW_CURRENT);
  options.drpext_dir.store(u"drpext");  // for SLOT_DRVDIR to show; the next rescan drops it
  list.is_test_list = true;

  int group = 1;
  for (int slot = SLOT_EMPTY + 1; slot < RES_SLOTS; ++slot) {
    list.items[slot].group = group;
    itembar_show(list.items[slot], true);
  }
  const std::vector<sample> samples = test_samples();
  auto next = samples.begin();
  for (itembar& item : device_items(list)) {
    if (item.visible && item.hwidmatch && next != samples.end()) {
      if (next->starts_group) ++group;
      item.group = group;
      show_sample(item, *next++);
    } else {
      itembar_show(item, false);
      item.checked = false;
    }
  }
}

}  // namespace tarnel
