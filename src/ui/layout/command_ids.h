// What panels, keys and menus can order: the ids of WM_COMMAND.
#pragma once

#include <bit>
#include <cstdint>
#include <iterator>

#include "core/options.h"
#include "state/state.h"

namespace tarnel {

enum command_id : int {
  ID_NONE,

  // The filter checkboxes: command n toggles bit n of the filters. The bits follow one another,
  // and so do their commands.
  ID_SHOW_MISSING = std::countr_zero(FILTER_SHOW_MISSING),
  ID_SHOW_NEWER = std::countr_zero(FILTER_SHOW_NEWER),
  ID_SHOW_CURRENT = std::countr_zero(FILTER_SHOW_CURRENT),
  ID_SHOW_OLD = std::countr_zero(FILTER_SHOW_OLD),
  ID_SHOW_BETTER = std::countr_zero(FILTER_SHOW_BETTER),
  ID_SHOW_WORSE_RANK = std::countr_zero(FILTER_SHOW_WORSE_RANK),
  ID_SHOW_NF_MISSING = std::countr_zero(FILTER_SHOW_NF_MISSING),
  ID_SHOW_NF_UNKNOWN = std::countr_zero(FILTER_SHOW_NF_UNKNOWN),
  ID_SHOW_NF_STANDARD = std::countr_zero(FILTER_SHOW_NF_STANDARD),
  ID_SHOW_ONE = std::countr_zero(FILTER_SHOW_ONE),
  ID_SHOW_DUP = std::countr_zero(FILTER_SHOW_DUP),
  ID_SHOW_INVALID = std::countr_zero(FILTER_SHOW_INVALID),

  ID_INSTALL,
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
static_assert(ID_INSTALL == ID_SHOW_INVALID + 1);

// The filter bit of a filter command.
constexpr std::uint32_t filter_bit(int id) {
  return 1u << id;
}

constexpr bool is_filter_command(int id) {
  return id >= ID_SHOW_MISSING && id <= ID_SHOW_INVALID;
}

// The notification code that comes with a command in WM_COMMAND.
constexpr int CODE_POSTED = 0;     // from a panel or a key
constexpr int CODE_SELCHANGE = 1;  // CBN_SELCHANGE, from a combo box

// Whether WM_COMMAND with this code orders the command. A menu entry counts with any code, a combo
// box only when its choice has changed; the expert checkbox acts where it is clicked, never here.
constexpr bool is_ordered_by(int id, int code) {
  if (id == ID_LANG || id == ID_THEME) return code == CODE_SELCHANGE;
  const bool from_menu = (id >= ID_CONT_INSTALL && id < ID_RESTPNT) || id >= ID_LINK;
  if (from_menu) return true;
  return id > ID_NONE && id <= ID_REBOOT && id != ID_EXPERT && code == CODE_POSTED;
}

}  // namespace tarnel
