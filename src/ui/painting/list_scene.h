// One frame of the driver list as plain data: every box, text and icon that is in view, with its
// place. It is taken under the list's lock and painted after that is released.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "manager/layout.h"
#include "platform/win32.h"
#include "vault/boxes.h"

namespace tarnel {

struct placed_text {
  POINT at;
  COLORREF color;
  std::u16string text;
  std::optional<int> room = {};  // its width at most, when another text follows on the line
};

struct placed_class_icon {
  POINT at;
  guid_bytes setup_class;
};

struct item_scene {
  RECT frame{};
  int clip_top = 0;  // scrolled items pass under the pinned ones
  box_id box = BOX_DRVITEM;
  bool hover = false;
  int permille = 0;
  std::optional<int> tree_top;  // where the line from its lead item starts
  std::optional<bool> tick;     // for an item with a checkbox
  std::optional<placed_class_icon> class_icon;
  std::optional<icon_id> arrow;
  std::vector<placed_text> texts;
};

struct list_scene {
  std::vector<item_scene> items;  // back to front
  int content_height = 0;
};

list_scene compose_list(const manager& list, int scroll, list_hit hover, tick now);

}  // namespace tarnel
