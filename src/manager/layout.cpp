#include "manager/layout.h"

#include <algorithm>

#include "manager/activity.h"

namespace tarnel {
namespace {

constexpr int GLIDE_MS = 500;
constexpr int SCROLL_STEP = 4;
constexpr int BOTTOM_MARGIN = 20;
constexpr int SCROLL_OVERLAP = 3;
// Far beyond any real list, and leaves room to add a theme's lengths in 32 bits.
constexpr int MAX_LIST_HEIGHT = 1 << 29;

// From the checkbox's left edge.
constexpr int TEXT_ZONE_END = 430;
constexpr int EXPAND_ZONE_WIDTH = 49;

bool is_pinned(int index) {
  return index < SLOT_RESTOREPNT;
}

bool has_no_candidate(const itembar& item) {
  return item.devicematch && item.devicematch->count == 0;
}

// The drivers of one device stand closer together, and so do the devices without any.
bool stands_close(const itembar& item, const itembar* above) {
  if (!above) return item.group == 0;
  if (item.group == above->group) return true;
  const bool above_has_drivers = above->devicematch && above->devicematch->count > 0;
  return has_no_candidate(item) && !above_has_drivers && !is_pinned(above->group);
}

void send_to(itembar& item, int y) {
  item.start_y = item.y;
  item.target_y = y * FIXED_PIXEL;
  item.speed = (item.target_y - item.y) / GLIDE_MS;
}

// False when the item has already arrived.
bool glide(itembar& item, std::int32_t elapsed) {
  if (item.y == item.target_y) return false;
  // The speed is rounded down, by less than half; so twice the time is always enough.
  const fixed_y reached = item.start_y + item.speed * std::min(elapsed, 2 * GLIDE_MS);
  const bool arrived = item.speed > 0 ? reached >= item.target_y : reached <= item.target_y;
  item.y = arrived || item.speed == 0 ? item.target_y : reached;
  return true;
}

bool scroll_on(manager& list, int& scroll) {
  if (list.scroll_target == 0) return false;
  // The window cannot scroll past the end of the list, wherever the target lies.
  const int target = std::min(list.scroll_target, manager_contentheight(list) - list.height);
  if (scroll < target) scroll += SCROLL_STEP;
  if (scroll >= target) list.scroll_target = 0;
  return true;
}

list_hit hit_within(const manager& list, int index, int x, int y) {
  const bool is_lead = list.items[index].kind == KIND_LEAD;
  const int indent = is_lead ? 0 : theme_length(DRVITEM_LINE_INTEND);
  const int size = theme_length(ITEM_CHECKBOX_SIZE);
  const int from_checkbox = x - theme_length(ITEM_CHECKBOX_OFS_X);
  const int box_x = from_checkbox - indent;
  const int box_y = y - theme_length(ITEM_CHECKBOX_OFS_Y);

  list_hit hit{.index = box_x > 0 ? index : HIT_OUTSIDE, .zone = ZONE_ELSEWHERE};
  if (indent == 0 && from_checkbox >= manager_column(list).width - EXPAND_ZONE_WIDTH) {
    hit.zone = ZONE_EXPAND;
  } else if (box_x > 0 && box_x < size && box_y > 0 && box_y < size) {
    hit.zone = ZONE_CHECKBOX;
  } else if (box_x >= size && from_checkbox <= TEXT_ZONE_END) {
    hit.zone = ZONE_TEXT;
  }
  return hit;
}

}  // namespace

void manager_setpos(manager& list) {
  const int apart = theme_length(DRVITEM_DIST_Y0);
  const int close = theme_length(DRVITEM_DIST_Y1);
  int y = theme_length(DRVITEM_OFSY);
  const itembar* above = nullptr;
  for (itembar& item : list.items) {
    // A hidden item slides under the shown one before it.
    if (item.visible) {
      y = std::clamp(y + (stands_close(item, above) ? close : apart), -MAX_LIST_HEIGHT,
                     MAX_LIST_HEIGHT);
      above = &item;
    }
    send_to(item, y);
  }
  list.anim_start = tick_count();
  list.host->start_animation();
}

bool manager_animate(manager& list, tick now, int& scroll) {
  const std::int32_t elapsed = std::max(static_cast<std::int32_t>(now - list.anim_start), 0);
  bool moving = false;
  for (itembar& item : list.items) moving |= glide(item, elapsed);
  if (scroll_on(list, scroll) || moving) return true;
  // The summary of a finished pass blinks.
  const itembar& summary = list.items[SLOT_EXTRACTING];
  return installstate == INSTALL_IDLE && summary.visible && summary.textid != STR_EMPTY;
}

void manager_scrollto(manager& list, int index) {
  list.scroll_target = whole_pixels(list.items[index].y) - list.height +
                       theme_length(DRVITEM_DIST_Y0) - SCROLL_OVERLAP;
  manager_setpos(list);
}

int manager_gettopy(const manager& list) {
  for (int index = SLOT_RESTOREPNT - 1; index >= 0; --index) {
    if (list.items[index].visible) return whole_pixels(list.items[index].y);
  }
  return 0;
}

int manager_contentheight(const manager& list) {
  fixed_y lowest = 0;
  for (const itembar& item : list.items) {
    if (item.visible) lowest = std::max(lowest, item.y);
  }
  return whole_pixels(lowest) + BOTTOM_MARGIN;
}

bool manager_isbehind(const manager& list, int scroll, int index) {
  // At rest it lies under the shown item before it, where a wider outline of its own would peek
  // out round that item's edges.
  const itembar& item = list.items[index];
  if (item.y == item.target_y) return true;
  if (is_pinned(index)) return false;
  const int y = whole_pixels(item.y);
  return y == whole_pixels(list.items[index - 1].y) || y - scroll > list.height ||
         y - scroll <= -theme_length(DRVITEM_DIST_Y0);
}

item_column manager_column(const manager& list) {
  // A negative value counts from the window's right edge.
  const int offset = theme_length(DRVITEM_OFSX);
  const int width = theme_length(DRVITEM_WX);
  const int left = offset < 0 ? list.width + offset : offset;
  return {.left = left, .width = width < 0 ? list.width + width - left : width};
}

list_hit manager_hitscan(const manager& list, int x, int y, int scroll) {
  const item_column column = manager_column(list);
  x -= column.left;
  if (x < 0 || x > column.width) return {};

  const bool in_pinned_area = y < manager_gettopy(list);
  const int pitch = theme_length(DRVITEM_DIST_Y0);
  const int height = theme_length(DRVITEM_WY);
  for (int index = 0; index < (in_pinned_area ? SLOT_RESTOREPNT : list.items.count()); ++index) {
    const itembar& item = list.items[index];
    if (!item.visible || item.kind == KIND_HEADER) continue;
    const int top = whole_pixels(item.y) - pitch - (is_pinned(index) ? 0 : scroll);
    if (y > top && y < top + height) return hit_within(list, index, x, y - top);
  }
  return {.index = HIT_NO_ITEM};
}

}  // namespace tarnel
