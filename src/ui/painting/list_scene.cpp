#include "ui/painting/list_scene.h"

#include <algorithm>
#include <ranges>
#include <utility>

#include "core/options.h"
#include "manager/activity.h"
#include "manager/selection.h"
#include "manager/status.h"
#include "ui/layout/geometry.h"
#include "ui/painting/item_texts.h"
#include "ui/win32/gdi.h"

namespace tarnel {
namespace {

constexpr int PACK_PLACE_WIDTH = 240;
constexpr int PACK_PLACE_GAP = 16;
constexpr int HEADER_TEXT_DROP = 5;  // a pack's name hugs the driver below it
constexpr tick BLINK_MS = 200;

// The shown lead item that an alternative or a header hangs from.
const itembar* tree_root(const manager& list, int index) {
  const itembar& item = list.items[index];
  if (item.kind == KIND_LEAD) return nullptr;
  while (--index > SLOT_EMPTY) {
    const itembar& above = list.items[index];
    if (above.kind == KIND_LEAD && above.visible) {
      return above.group == item.group ? &above : nullptr;
    }
  }
  return nullptr;
}

class composer {
 public:
  composer(const manager& list, int scroll, list_hit hover, tick now)
      : list_(list), scroll_(scroll), hover_(hover), now_(now) {}

  // Vanishing items lie under the shown ones, and each moving item over those below it.
  list_scene compose() const {
    list_scene scene;
    for (const bool shown : {false, true}) {
      const std::vector<int> indexes = items_in_view(shown);
      for (const int index : indexes | std::views::reverse) {
        item_scene item = compose_item(index);
        if (width_of(item.frame) >= 0) scene.items.push_back(std::move(item));
      }
    }
    scene.content_height = manager_contentheight(list_);
    return scene;
  }

 private:
  int top_of(int index) const {
    return whole_pixels(list_.items[index].y) - pitch_ - (index >= SLOT_RESTOREPNT ? scroll_ : 0);
  }

  // A new list starts as one pile, of which only the top needs drawing.
  std::vector<int> items_in_view(bool shown) const {
    std::vector<int> indexes;
    for (int index = 0; index < std::ssize(list_.items); ++index) {
      if ((list_.items[index].visible != 0) != shown) continue;
      const int top = top_of(index);
      if (top <= -pitch_ || top > list_.height) continue;
      if (!shown && manager_isbehind(list_, scroll_, index)) continue;
      if (index > SLOT_RESTOREPNT && !indexes.empty() && top == top_of(indexes.back())) continue;
      indexes.push_back(index);
    }
    return indexes;
  }

  item_scene compose_item(int index) const {
    const itembar& item = list_.items[index];
    item_scene scene;
    scene.frame = rect_at({column_.left, top_of(index)}, {column_.width, item_height_});
    scene.clip_top = index >= SLOT_RESTOREPNT ? pinned_bottom_ : theme_length(DRVITEM_OFSY);
    scene.box = box_status(list_, index);
    scene.hover = is_highlighted(index);
    scene.permille = std::clamp(item.permille, 0, PERMILLE_FULL);
    if (const itembar* root = tree_root(list_, index)) {
      scene.frame.left += theme_length(DRVITEM_LINE_INTEND);
      if (item.kind != KIND_HEADER) {
        scene.tree_top = whole_pixels(root->y) - pitch_ + item_height_ - scroll_;
      }
    }
    add_texts(scene, index);
    if (index == SLOT_RESTOREPNT) scene.tick = item.checked;
    if (item.devicematch && item.kind != KIND_HEADER) add_device_parts(scene, index);
    return scene;
  }

  // The summary of an install pass blinks until it is dismissed.
  bool is_highlighted(int index) const {
    const itembar& item = list_.items[index];
    if (index == SLOT_EXTRACTING && item.textid != STR_EMPTY && installstate == INSTALL_IDLE) {
      return (now_ - list_.anim_start) / BLINK_MS % 2 != 0;
    }
    return index == hover_.index;
  }

  // Where the first line starts within the item.
  POINT text_offset_of(int index) const {
    const itembar& item = list_.items[index];
    if (index == SLOT_NOUPDATES) return text_offset_ + POINT{0, line_height_ / 2};
    if (index == SLOT_RESTOREPNT) return {text_offset_.x, line_height_ / 2};
    if (item.kind == KIND_HEADER) return {theme_length(ITEM_CHECKBOX_OFS_X), HEADER_TEXT_DROP};
    if (index == SLOT_INDEXING || (item.devicematch && !item.hwidmatch)) return {text_offset_.x, 0};
    return text_offset_;
  }

  void add_texts(item_scene& scene, int index) const {
    const bool in_black = index == SLOT_INDEXING || index == SLOT_RESTOREPNT;
    const item_colors colors = in_black ? item_colors{BLACK, BLACK} : text_colors_of(scene.box);
    const POINT at = POINT{scene.frame.left, scene.frame.top} + text_offset_of(index);
    auto [first, second] = item_texts(list_, index);
    scene.texts = {{at, colors.text1, std::move(first)},
                   {at + POINT{0, line_height_}, colors.text2, std::move(second)}};
  }

  void add_pack_place(item_scene& scene, const hwidmatch& match) const {
    placed_text& status = scene.texts.back();
    const POINT at{scene.frame.right - PACK_PLACE_WIDTH, status.at.y};
    status.room = at.x - status.at.x - PACK_PLACE_GAP;
    scene.texts.push_back({at, BLACK, pack_place(list_, match)});
  }

  void add_device_parts(item_scene& scene, int index) const {
    const itembar& item = list_.items[index];
    const int text_top = scene.frame.top + text_offset_of(index).y;
    scene.class_icon = {
        POINT{scene.frame.left, text_top} + theme_point(ITEM_ICON_OFS_X, ITEM_ICON_OFS_Y),
        item.devicematch->device->devinfo.setup_class};
    if (!item.hwidmatch) return;

    scene.tick = item.checked;
    if (options.flags.has(FLAG_SHOWDRPNAMES1)) add_pack_place(scene, *item.hwidmatch);
    if (item.kind == KIND_LEAD && manager_groupsize(list_, item.group) > 1) {
      const icon_id arrow = item.visible & VIS_EXPANDED ? ICON_EXPAND_UP : ICON_EXPAND_DOWN;
      scene.arrow = hover_ == list_hit{index, ZONE_EXPAND} ? hovered(arrow) : arrow;
    }
  }

  const manager& list_;
  int scroll_;
  list_hit hover_;
  tick now_;

  item_column column_ = manager_column(list_);
  int pinned_bottom_ = manager_gettopy(list_);
  int pitch_ = theme_length(DRVITEM_DIST_Y0);
  int item_height_ = theme_length(DRVITEM_WY);
  int line_height_ = theme_length(ITEM_TEXT_DIST_Y);
  POINT text_offset_ = theme_point(ITEM_TEXT_OFS_X, ITEM_TEXT_OFS_Y);
};

}  // namespace

list_scene compose_list(const manager& list, int scroll, list_hit hover, tick now) {
  return composer{list, scroll, hover, now}.compose();
}

}  // namespace tarnel
