#include "ui/input/commands.h"

#include <optional>
#include <utility>
#include <vector>

#include "core/addresses.h"
#include "core/log.h"
#include "core/options.h"
#include "core/system.h"
#include "manager/filter_table.h"
#include "manager/selection.h"
#include "manager/status.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "ui/input/device_actions.h"
#include "ui/input/install_actions.h"
#include "ui/layout/command_ids.h"
#include "ui/shared/ui_state.h"
#include "ui/win32/file_dialogs.h"
#include "ui/win32/notify.h"

namespace tarnel {
namespace {

// Where System Restore's wizard is depends on the Windows.
constexpr std::u16string_view RESTORE_WIZARDS[] = {
    u"%windir%\\Sysnative\\rstrui.exe",          // 64-bit, as a 32-bit program reaches it
    u"%windir%\\system32\\rstrui.exe",           // 32-bit, from Vista on
    u"%windir%\\system32\\Restore\\rstrui.exe",  // XP
};

// The place of `id` among the `count` commands from `first` on.
std::optional<int> place_in_range(int id, command_id first, std::size_t count) {
  const int place = id - first;
  if (place < 0 || std::cmp_greater_equal(place, count)) return std::nullopt;
  return place;
}

void refilter(manager& list) {
  manager_filter(list, filter_rules_of(options));
  manager_setpos(list);
}

void toggle_filter(manager& list, const filter_row& filter) {
  options.filters.store((options.filters.load() ^ filter.bit) & ALL_FILTERS);
  refilter(list);
}

// With Ctrl held, switching it on also shows the console.
void toggle_expert_mode(const ui_state& ui) {
  options.expertmode = !options.expertmode;
  const bool with_console = options.expertmode && ui.ctrl_down;
  ShowWindow(GetConsoleWindow(), with_console ? SW_SHOWNOACTIVATE : ui.services.console_show_mode);
}

void toggle_restore_point(manager& list) {
  manager_setrestorepnt(list, !list.items[SLOT_RESTOREPNT].checked);
}

void toggle_restore_points_allowed(manager& list) {
  options.flags.toggle(FLAG_NORESTOREPNT);
  itembar_show(list.items[SLOT_RESTOREPNT], !options.flags.has(FLAG_NORESTOREPNT));
  manager_setpos(list);
}

void emulate(std::atomic<int>& option, int value) {
  option = value;
  request_rescan(rescan_kind::fresh);
}

void snapshot_choose(const ui_state& ui) {
  if (auto path = choose_snapshot(ui.main, options.snapshot_file.load())) {
    use_snapshot(ui, std::move(*path));
  }
}

void drpdir_choose(const ui_state& ui) {
  if (auto folder = choose_folder(ui.main, lang_text(STR_EXTRACTFOLDER))) {
    use_driver_folder(std::move(*folder));
  }
}

void start_restore_wizard() {
  for (const std::u16string_view wizard : RESTORE_WIZARDS) {
    if (!path_exists(expand_env(wizard))) continue;
    run_command(u"cmd", format_text(u"/c %s", wizard), SW_HIDE, wait_mode::no_wait);
    return;
  }
  log_err("ERROR in start_restore_wizard(): this Windows has no rstrui.exe\n");
}

void show_alternatives_or_roll_back(ui_state& ui) {
  if (ui.context_item == SLOT_RESTOREPNT) return start_restore_wizard();
  manager_expand(*ui.live.lock(), ui.context_item);
}

const devicematch* device_at(const manager& list, int index) {
  return index >= 0 && index < std::ssize(list.items) ? list.items[index].devicematch : nullptr;
}

std::optional<std::u16string> context_inf_path(ui_state& ui) {
  const auto list = ui.live.lock();
  const devicematch* match = device_at(*list, ui.context_item);
  if (!match || !match->driver) return std::nullopt;
  const state& machine = list->matcher->state;
  return state_text(machine, machine.windir) + state_text(machine, match->driver->InfPath);
}

std::optional<std::u16string> device_gethwidstr(ui_state& ui, int n) {
  const auto list = ui.live.lock();
  const devicematch* match = device_at(*list, ui.context_item);
  if (!match) return std::nullopt;
  const std::vector<std::u16string> ids = device_ids(list->matcher->state, *match->device);
  if (n >= std::ssize(ids)) return std::nullopt;
  return ids[n];
}

void act_on(const std::optional<std::u16string>& text, void (*action)(std::u16string_view)) {
  if (text) action(*text);
}

void run_ranged_command(ui_state& ui, int id) {
  if (const filter_row* filter = filter_of_command(id)) {
    toggle_filter(*ui.live.lock(), *filter);
  } else if (const auto version = place_in_range(id, ID_WINVER, std::size(WINDOWS_VERSIONS))) {
    emulate(options.virtual_osver, WINDOWS_VERSIONS[*version].number);
  } else if (const auto link = place_in_range(id, ID_LINK, std::size(WEB_LINKS))) {
    run_command(u"open", WEB_LINKS[*link].address, SW_SHOWNORMAL, wait_mode::no_wait);
  } else if (const auto copied = place_in_range(id, ID_HWID_CLIP, MAX_MENU_IDS)) {
    act_on(device_gethwidstr(ui, *copied), copy_to_clipboard);
  } else if (const auto sought = place_in_range(id, ID_HWID_WEB, MAX_MENU_IDS)) {
    act_on(device_gethwidstr(ui, *sought), search_catalog);
  }
}

}  // namespace

void run_ui_command(ui_state& ui, int id) {
  switch (id) {
    case ID_INSTALL: ui.services.passes.start_install(); break;
    case ID_SELECT_ALL: manager_selectall(*ui.live.lock()); break;
    case ID_SELECT_NONE: manager_selectnone(*ui.live.lock()); break;
    case ID_EXPERT: toggle_expert_mode(ui); break;
    case ID_OPENLOGS: explore_folder(log_folder()); break;
    case ID_SNAPSHOT: snapshot_choose(ui); break;
    case ID_EXTRACT: extractto(ui); break;
    case ID_DRVDIR: drpdir_choose(ui); break;
    case ID_CONT_INSTALL: manager_toggle(*ui.live.lock(), ui.context_item); break;
    case ID_CONT_SHOWALT: show_alternatives_or_roll_back(ui); break;
    case ID_CONT_OPENINF: act_on(context_inf_path(ui), open_inf_file); break;
    case ID_CONT_LOCATEINF: act_on(context_inf_path(ui), locate_inf_file); break;
    case ID_EMU_32: emulate(options.virtual_arch, 32); break;
    case ID_EMU_64: emulate(options.virtual_arch, 64); break;
    case ID_DEVICEMNG: run_command(u"devmgmt.msc", u"", SW_SHOW, wait_mode::no_wait); break;
    case ID_DIS_INSTALL: options.flags.toggle(FLAG_DISABLEINSTALL); break;
    case ID_DIS_RESTPNT: toggle_restore_points_allowed(*ui.live.lock()); break;
    case ID_RESTPNT: toggle_restore_point(*ui.live.lock()); break;
    case ID_REBOOT: toggle_reboot(); break;
    default: run_ranged_command(ui, id); break;
  }
  redraw_all(ui);
}

void use_driver_folder(std::u16string folder) {
  options.drpext_dir.store(std::move(folder));
  request_rescan(rescan_kind::fresh);
}

void use_snapshot(const ui_state& ui, std::u16string path) {
  options.snapshot_file.store(std::move(path));
  ui.services.show_machine(STATEMODE_SNAPSHOT);
  request_rescan(rescan_kind::fresh);
}

void close_snapshot(const ui_state& ui) {
  ui.services.show_machine(STATEMODE_REAL);
  request_rescan(rescan_kind::fresh);
}

void cycle_pack_names(ui_state& ui) {
  constexpr std::uint32_t BOTH = FLAG_SHOWDRPNAMES1 | FLAG_SHOWDRPNAMES2;
  switch (options.flags.load() & BOTH) {
    case 0: options.flags.set(FLAG_SHOWDRPNAMES1); break;
    case FLAG_SHOWDRPNAMES1: options.flags.toggle(BOTH); break;
    case FLAG_SHOWDRPNAMES2: options.flags.clear(BOTH); break;
  }
  refilter(*ui.live.lock());
  redraw_all(ui);
}

void show_test_list(ui_state& ui) {
  if (is_pass_running()) return;  // It would install the drivers that the samples tick.
  const auto list = ui.live.lock();
  manager_testitems(*list, filter_rules_of(options));
  manager_setpos(*list);
  redraw_all(ui);
}

}  // namespace tarnel
