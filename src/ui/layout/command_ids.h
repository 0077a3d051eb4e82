// What panels, keys and menus can order: the ids of WM_COMMAND.
#pragma once

#include <algorithm>
#include <iterator>

#include "core/addresses.h"
#include "manager/filter_table.h"
#include "state/state.h"

namespace tarnel {

// The numbers of WM_COMMAND, which other programs may post to the main window as its panels do:
// each keeps its value. The filter checkboxes send theirs, 1 to 12, from FILTER_TABLE.
enum command_id : int {
  ID_NONE,

  ID_INSTALL = 13,
  ID_SELECT_ALL,
  ID_SELECT_NONE,
  ID_EXPERT,
  ID_LANG,
  ID_THEME,
  ID_OPENLOGS,
  ID_SNAPSHOT,
  ID_EXTRACT,
  ID_DRVDIR,

  ID_CONT_INSTALL,
  ID_CONT_SHOWALT,
  ID_CONT_OPENINF,
  ID_CONT_LOCATEINF,

  ID_EMU_32,
  ID_EMU_64,
  ID_DEVICEMNG,
  ID_DIS_INSTALL,
  ID_DIS_RESTPNT,
  ID_WINVER,  // and one more for each further entry of WINDOWS_VERSIONS

  ID_RESTPNT = 39,  // after the last of ID_WINVER
  ID_REBOOT,
  ID_LINK,  // and one more for each further entry of WEB_LINKS

  // Each is followed by one for each further ID of the device.
  ID_HWID_CLIP = 100,
  ID_HWID_WEB = 200,
};

constexpr int MAX_MENU_IDS = ID_HWID_WEB - ID_HWID_CLIP;
static_assert(ID_WINVER + std::size(WINDOWS_VERSIONS) <= ID_RESTPNT);

// Whether one of the commands above, or of their ranges, has this id.
constexpr bool is_listed_command(int id) {
  return (id >= ID_INSTALL && id < ID_LINK + std::ssize(WEB_LINKS)) ||
         (id >= ID_HWID_CLIP && id < ID_HWID_WEB + MAX_MENU_IDS);
}
static_assert(std::ranges::none_of(FILTER_TABLE, is_listed_command, &filter_row::command));

// The notification code that comes with a command in WM_COMMAND.
constexpr int CODE_POSTED = 0;     // from a panel or a key
constexpr int CODE_SELCHANGE = 1;  // CBN_SELCHANGE, from a combo box

// Whether WM_COMMAND with this code orders the command. A menu entry counts with any code, a combo
// box only when its choice has changed; the expert checkbox acts where it is clicked, never here.
constexpr bool is_ordered_by(int id, int code) {
  if (is_filter_command(id)) return code == CODE_POSTED;
  if (id == ID_LANG || id == ID_THEME) return code == CODE_SELCHANGE;
  const bool from_menu = (id >= ID_CONT_INSTALL && id < ID_RESTPNT) || id >= ID_LINK;
  if (from_menu) return true;
  return id > ID_NONE && id <= ID_REBOOT && id != ID_EXPERT && code == CODE_POSTED;
}

}  // namespace tarnel
