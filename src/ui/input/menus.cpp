#include "ui/input/menus.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/addresses.h"
#include "core/options.h"
#include "manager/selection.h"
#include "ui/layout/command_ids.h"
#include "ui/popups/popup.h"
#include "ui/shared/ui_state.h"

namespace tarnel {
namespace {

// What a menu entry shows of an ID, after escaping; the rest is cut.
constexpr std::size_t MAX_ID_SHOWN = 511;

using unique_menu = unique_any<HMENU, DestroyMenu>;

constexpr UINT checked_if(bool condition) {
  return condition ? MF_CHECKED : MF_UNCHECKED;
}
constexpr UINT enabled_if(bool condition) {
  return condition ? MF_ENABLED : MF_GRAYED;
}

class menu {
 public:
  void add(const std::u16string& text, int command, UINT state = 0) {
    AppendMenuW(handle_.get(), MF_STRING | state, command, wide(text));
  }
  void add(string_id text, int command, UINT state = 0) { add(lang_text(text), command, state); }

  void add_submenu(string_id text, menu entries) {
    const UINT state = enabled_if(GetMenuItemCount(entries.handle_.get()) > 0);
    AppendMenuW(handle_.get(), MF_POPUP | state,
                reinterpret_cast<UINT_PTR>(entries.handle_.release()), wide(lang_text(text)));
  }

  void add_separator() { AppendMenuW(handle_.get(), MF_SEPARATOR, 0, nullptr); }

  void show(ui_state& ui, POINT at) const {
    popup_hide(ui);
    SetForegroundWindow(ui.main);
    TrackPopupMenu(handle_.get(), TPM_LEFTBUTTON, at.x, at.y, 0, ui.main, nullptr);
  }

 private:
  unique_menu handle_{CreatePopupMenu()};
};

// A single '&' would underline the next letter.
std::u16string menu_escape(std::u16string_view text) {
  std::u16string escaped;
  for (const char16_t c : text) escaped.append(c == u'&' ? 2 : 1, c);
  return escaped;
}

menu id_menu(const std::vector<std::u16string>& ids, command_id first) {
  menu entries;
  const int count = std::min(static_cast<int>(ids.size()), MAX_MENU_IDS);
  for (int n = 0; n < count; ++n) {
    entries.add(menu_escape(ids[n]).substr(0, MAX_ID_SHOWN), first + n);
  }
  return entries;
}

menu restore_point_menu(const itembar& item) {
  menu entries;
  entries.add(STR_REST_SCHEDULE, ID_CONT_INSTALL, MF_GRAYED | checked_if(item.checked));
  entries.add(STR_REST_ROLLBACK, ID_CONT_SHOWALT);
  return entries;
}

menu device_menu(const manager& list, const itembar& item) {
  const auto ids = device_ids(list.matcher->state, *item.devicematch->device);
  const UINT if_installed = enabled_if(item.devicematch->driver);
  menu entries;
  entries.add(STR_CONT_INSTALL, ID_CONT_INSTALL,
              checked_if(item.checked) | enabled_if(item.hwidmatch));
  entries.add(STR_CONT_SHOWALT, ID_CONT_SHOWALT,
              checked_if(item.visible & VIS_EXPANDED) |
                  enabled_if(manager_groupsize(list, item.group) > 1));
  entries.add_separator();
  entries.add_submenu(STR_CONT_HWID_SEARCH, id_menu(ids, ID_HWID_WEB));
  entries.add_submenu(STR_CONT_HWID_CLIP, id_menu(ids, ID_HWID_CLIP));
  entries.add_separator();
  entries.add(STR_CONT_OPENINF, ID_CONT_OPENINF, if_installed);
  entries.add(STR_CONT_LOCATEINF, ID_CONT_LOCATEINF, if_installed);
  return entries;
}

menu item_menu(const manager& list, int index) {
  const itembar& item = list.items[index];
  return index == SLOT_RESTOREPNT ? restore_point_menu(item) : device_menu(list, item);
}

menu system_menu(const state& machine) {
  menu versions;
  for (int id = ID_WINVER; const auto& [number, name] : WINDOWS_VERSIONS) {
    versions.add(std::u16string(name), id++, checked_if(number == state_osnumber(machine)));
  }
  menu entries;
  entries.add_submenu(STR_SYS_WINVER, std::move(versions));
  entries.add(STR_SYS_32, ID_EMU_32, checked_if(!state_is64bit(machine)));
  entries.add(STR_SYS_64, ID_EMU_64, checked_if(state_is64bit(machine)));
  entries.add_separator();
  entries.add(STR_SYS_DEVICEMNG, ID_DEVICEMNG);
  entries.add_separator();
  entries.add(STR_SYS_DISINSTALL, ID_DIS_INSTALL,
              checked_if(options.flags.has(FLAG_DISABLEINSTALL)));
  entries.add(STR_SYS_DISRESTPNT, ID_DIS_RESTPNT, checked_if(options.flags.has(FLAG_NORESTOREPNT)));
  return entries;
}

}  // namespace

void menu_system(ui_state& ui, POINT at) {
  const menu entries = system_menu(ui.live.lock()->matcher->state);
  entries.show(ui, at);
}

void menu_links(ui_state& ui, POINT at) {
  menu entries;
  for (int id = ID_LINK; const web_link& link : WEB_LINKS) {
    entries.add(menu_escape(link.title), id++);
  }
  entries.show(ui, at);
}

void menu_item(ui_state& ui, int index, POINT at) {
  if (index < SLOT_RESTOREPNT) return;
  ui.context_item = index;
  const menu entries = item_menu(*ui.live.lock(), index);
  entries.show(ui, at);
}

}  // namespace tarnel
