// Where the items stand in the list window, how they glide there, and what lies under a point.
#pragma once

#include "manager/manager.h"
#include "vault/theme.h"

namespace tarnel {

constexpr int whole_pixels(fixed_y y) {
  return static_cast<int>(y >> 16);
}

// Gives every item its place and starts the animation.
void manager_setpos(manager& list);

// One step of the animation; it moves `scroll` while the list scrolls by itself. True as long as
// the list needs repainting.
bool manager_animate(manager& list, tick now, int& scroll);

// Lets the list scroll down until the item is in view.
void manager_scrollto(manager& list, int index);

// The lower edge of the pinned items.
int manager_gettopy(const manager& list);

// How far the list can scroll: down to its lowest shown item, where that is now.
int manager_contentheight(const manager& list);

// Whether a hidden item is left out of the drawing: it has come to rest, is out of view, or lies
// behind the one before it. Only while it glides away does it show, under the shown items.
bool manager_isbehind(const manager& list, int scroll, int index);

// The left edge and the width of an item that is not indented.
struct item_column {
  int left;
  int width;
};
item_column manager_column(const manager& list);

constexpr int HIT_NO_ITEM = -1;
constexpr int HIT_OUTSIDE = -2;  // beside the items, or left of an item's checkbox

enum hit_zone : int { ZONE_TEXT, ZONE_CHECKBOX, ZONE_EXPAND, ZONE_ELSEWHERE };

struct list_hit {
  int index = HIT_OUTSIDE;
  hit_zone zone = ZONE_TEXT;
  bool operator==(const list_hit&) const = default;
};

list_hit manager_hitscan(const manager& list, int x, int y, int scroll);

}  // namespace tarnel
