#include "ui/painting/item_texts.h"

#include "core/format.h"
#include "core/options.h"
#include "core/path.h"
#include "manager/activity.h"
#include "manager/status.h"
#include "platform/codepage.h"
#include "ui/painting/quantities.h"
#include "update/download_status.h"

namespace tarnel {
namespace {

constexpr int PERMILLE_PER_PERCENT = 10;
// During an installation the extraction fills the bar only this far short of full.
constexpr int INSTALL_STAGE_PERMILLE = 100;
// What the test list shows for the extra pack folder, whether or not the user has chosen one.
constexpr std::u16string_view TEST_LIST_FOLDER = u"drpext";

std::u16string counted(string_id text, int done, int total) {
  return format_text(u"%s (%d%s%d)", lang_text(text), done, lang_text(STR_OF), total);
}

std::u16string updates_offered(int count) {
  const int revision = update_revision(count);
  const int packs = update_packs(count);
  if (revision == 0) return format_text(lang_text(STR_UPD_AVAIL2), packs);
  return format_text(lang_text(packs == 0 ? STR_UPD_AVAIL1 : STR_UPD_AVAIL3), revision, packs);
}

std::u16string extra_folder(const manager& list) {
  return list.is_test_list ? std::u16string{TEST_LIST_FOLDER} : options.drpext_dir.load();
}

item_lines download_texts(const itembar& item) {
  const download_status status = downloadstatus.load();
  if (status.sessionpaused) return {updates_offered(item.update_count), lang_text(STR_UPD_START)};
  return {format_text(lang_text(STR_UPD_PROGRES), format_size(status.downloaded),
                      format_size(status.downloadsize),
                      percentage(status.downloaded, status.downloadsize)),
          lang_text(STR_UPD_MODIFY)};
}

std::u16string current_driver(const manager& list) {
  const int index = list.installer_curitem;
  if (index < RES_SLOTS || index >= std::ssize(list.items)) return {};
  const hwidmatch* match = list.items[index].hwidmatch;
  return match ? from_ansi(hwidmatch_getdesc(*match)) : std::u16string();
}

item_lines pass_texts(const manager& list, const itembar& item) {
  switch (installstate) {
    case INSTALL_IDLE: return {lang_text(item.textid), lang_text(STR_INST_CLOSE)};
    case INSTALL_RUNNING:
      return {counted(item.textid, item.done + 1, item.total), current_driver(list)};
    default: return {format_text(lang_text(item.textid), item.permille), current_driver(list)};
  }
}

std::u16string driver_state(const itembar& item) {
  if (item.textid == STR_EMPTY) return str_status(item);
  const std::u16string text = lang_text(item.textid);
  switch (item.textid) {
    case STR_INST_EXTRACT:
      return format_text(text, (item.permille + INSTALL_STAGE_PERMILLE) / PERMILLE_PER_PERCENT);
    case STR_EXTR_EXTRACTING:
      return format_text(u"%s %d%%", text, item.permille / PERMILLE_PER_PERCENT);
    case STR_INST_FAILED:
    case STR_EXTR_FAILED: return format_text(u"%s %X", text, item.error_code);
    default: return text;
  }
}

item_lines device_texts(const manager& list, const itembar& item) {
  if (!item.hwidmatch) {
    return {state_text(list.matcher->state, item.devicematch->device->devicedesc),
            str_status(item)};
  }
  if (item.kind == KIND_HEADER) return {{}, hwidmatch_getdrpname(*item.hwidmatch)};
  return {from_ansi(hwidmatch_getdesc(*item.hwidmatch)), driver_state(item)};
}

}  // namespace

item_lines item_texts(const manager& list, int index) {
  const itembar& item = list.items[index];
  switch (index) {
    case SLOT_EMPTY: return {};
    case SLOT_VIRUS_AUTORUN: return {lang_text(STR_VIRUS), lang_text(STR_VIRUS_AUTORUN)};
    case SLOT_VIRUS_RECYCLER: return {lang_text(STR_VIRUS), lang_text(STR_VIRUS_RECYCLER)};
    case SLOT_VIRUS_HIDDEN: return {lang_text(STR_VIRUS), lang_text(STR_VIRUS_HIDDEN)};
    case SLOT_NODRIVERS: return {lang_text(STR_EMPTYDRP), list.matcher->collection.drp_dir};
    case SLOT_DOWNLOAD: return download_texts(item);
    case SLOT_NOUPDATES:
      return {lang_text(device_items(list).empty() ? STR_INITIALIZING : STR_NOUPDATES)};
    case SLOT_DRVDIR: return {extra_folder(list), lang_text(STR_CLOSE_DRPEXT)};
    case SLOT_SNAPSHOT: return {options.snapshot_file.load(), lang_text(STR_CLOSE_SNAPSHOT)};
    case SLOT_INDEXING:
      return {
          counted(item.visible == VIS_SAVING ? STR_INDEXLZMA : STR_INDEXING, item.done, item.total),
          item.text};
    case SLOT_EXTRACTING: return pass_texts(list, item);
    case SLOT_RESTOREPNT: return {lang_text(item.textid)};
    default: return device_texts(list, item);
  }
}

std::u16string pack_place(const manager& list, const hwidmatch& match) {
  const std::u16string_view folder = hwidmatch_getdrpdir(match);
  const std::size_t known = list.matcher->collection.drp_dir.size() + 1;
  if (folder.size() <= known) return hwidmatch_getdrpname(match);
  return join_path(folder.substr(known), hwidmatch_getdrpname(match));
}

}  // namespace tarnel
