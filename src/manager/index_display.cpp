#include "manager/index_display.h"

#include "manager/layout.h"

namespace tarnel {
namespace {

void show_step(manager& list, std::u16string_view path, int done, int total, int permille) {
  list.items[SLOT_INDEXING].done = done;
  list.items[SLOT_INDEXING].total = total;
  itembar_settext(list, SLOT_INDEXING, path, permille);
  manager_setpos(list);
}

}  // namespace

void index_display::reading_pack(std::u16string_view path, int done, int total) {
  show_step(*live_.lock(), path, done, total, total > 0 ? done * PERMILLE_FULL / total : 0);
}

void index_display::saving_index(std::u16string_view path, int done, int total, int permille) {
  const auto list = live_.lock();
  show_step(*list, path, done, total, permille);
  list->items[SLOT_INDEXING].visible = VIS_SAVING;
}

void index_display::finished() {
  const auto list = live_.lock();
  itembar_show(list->items[SLOT_INDEXING], false);
  manager_setpos(*list);
}

void index_display::found_no_packs() {
  const auto list = live_.lock();
  itembar_settext(*list, SLOT_NODRIVERS, {}, 0);
  manager_setpos(*list);
}

}  // namespace tarnel
