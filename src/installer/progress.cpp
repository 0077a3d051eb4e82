#include "installer/progress.h"

#include "manager/activity.h"

namespace tarnel {

bool itembar_isactive(string_id state) {
  return state == STR_INST_EXTRACT || state == STR_INST_INSTALL || state == STR_INST_INSTALLING ||
         state == STR_EXTR_EXTRACTING || state == STR_REST_CREATING;
}

int installer_totalprogress(manager& list) {
  itembar& header = list.items[SLOT_EXTRACTING];
  if (installstate == INSTALL_IDLE) return header.permille = 0;

  int total = 0;
  int finished = 0;
  for (const itembar& item : device_items(list)) {
    if (item.checked || item.textid != STR_EMPTY) ++total;
    if (!item.checked && item.textid != STR_EMPTY) ++finished;
  }
  if (total == 0) return header.permille;

  const itembar& current = list.items[list.installer_curitem];
  const bool under_way = list.installer_curitem >= RES_SLOTS && current.checked;
  header.done = finished;
  header.total = total;
  header.permille = (under_way ? current.permille / total : 0) + finished * PERMILLE_FULL / total;
  return header.permille;
}

}  // namespace tarnel
