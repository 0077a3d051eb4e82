#include "app/root_check.h"

#include <cerrno>
#include <vector>

#include "core/log.h"
#include "core/text.h"
#include "manager/layout.h"
#include "platform/files.h"
#include "platform/win32.h"

namespace tarnel {
namespace {

constexpr std::u16string_view AUTORUN = u"\\autorun.inf";
constexpr std::size_t AUTORUN_BYTES_READ = 4095;

bool autorun_starts_program() {
  if (!path_exists(AUTORUN)) return false;
  const auto text = read_file_start(AUTORUN, AUTORUN_BYTES_READ);
  if (!text) {
    log_con("NOTE: cannot open autorun.inf [error: %d]\n", errno);
    return false;
  }
  return contains_nocase(*text, "open") && !contains(*text, "[NOT_A_VIRUS]");
}

bool is_trusted(std::u16string_view folder) {
  return path_exists(format_text(u"\\%ws\\not_a_virus.txt", folder));
}

bool has_recycler() {
  return path_exists(u"\\RECYCLER") && !is_trusted(u"RECYCLER");
}

bool has_hidden_folders() {
  bool found = false;
  for (const folder_entry& entry : list_folder(u"\\")) {
    if (!entry.is_folder || !entry.is_hidden) continue;
    if (equals_nocase(entry.name, u"System Volume Information") || is_trusted(entry.name)) continue;
    log_con("VIRUS_WARNING: hidden folder '%ws'\n", entry.name);
    found = true;
  }
  return found;
}

std::vector<special_item> find_warnings() {
  const UINT drive = GetDriveTypeW(nullptr);
  std::vector<special_item> warnings;
  if (drive != DRIVE_CDROM && autorun_starts_program()) warnings.push_back(SLOT_VIRUS_AUTORUN);
  if (drive == DRIVE_REMOVABLE) {
    if (has_recycler()) warnings.push_back(SLOT_VIRUS_RECYCLER);
    if (has_hidden_folders()) warnings.push_back(SLOT_VIRUS_HIDDEN);
  }
  return warnings;
}

}  // namespace

void virus_check(live_list& live, std::u16string_view changed_file) {
  console_print("Change: %ws\n", changed_file);
  const std::vector<special_item> warnings = find_warnings();
  if (warnings.empty()) return;
  const auto list = live.lock();
  for (const special_item slot : warnings) itembar_show(list->items[slot], true);
  manager_setpos(*list);
}

}  // namespace tarnel
