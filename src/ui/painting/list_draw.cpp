#include "ui/painting/list_draw.h"

#include <setupapi.h>

#include <algorithm>
#include <bit>

#include "ui/layout/geometry.h"

namespace tarnel {
namespace {

constexpr SIZE ARROW_SIZE{32, 32};
constexpr int ARROW_SHIFT = 10;

void draw_tree_line(HDC dc, const RECT& frame, int top) {
  const unique_pen pen =
      theme_pen(theme_number(DRVITEM_LINE_WIDTH), theme_color(DRVITEM_LINE_COLOR));
  const selected use_pen{dc, pen.get()};
  const int x = frame.left - theme_length(DRVITEM_LINE_INTEND) / 2;
  const int y = frame.top + height_of(frame) / 2;
  MoveToEx(dc, x, std::max(top, 0), nullptr);
  LineTo(dc, x, y);
  LineTo(dc, frame.left, y);
}

// So that neither the progress bar nor a long text sticks out of the rounded box.
void clip_to_shape(HDC dc, const item_scene& item) {
  const RECT& frame = item.frame;
  const int round = theme_length(box_key(item.box, DRVITEM_OUTLINE_ROUND));
  const unique_region shape{
      CreateRoundRectRgn(frame.left, frame.top, frame.right, frame.bottom, round, round)};
  ExtSelectClipRgn(dc, shape.get(), RGN_AND);
}

void draw_contents(HDC dc, const skin& look, class_icons& icons, const item_scene& item) {
  const POINT corner{item.frame.left, item.frame.top};
  const int icon_side = theme_length(ITEM_ICON_SIZE);
  if (item.permille) {
    const int done = item.permille * width_of(item.frame) / PERMILLE_FULL;
    look.box_draw(dc, rect_at(corner, {done, height_of(item.frame)}), BOX_PROGRESS);
  }
  if (item.tick) {
    const POINT at = corner + theme_point(ITEM_CHECKBOX_OFS_X, ITEM_CHECKBOX_OFS_Y);
    look.checkbox_draw(dc, rect_at(at, theme_size(ITEM_CHECKBOX_SIZE, ITEM_CHECKBOX_SIZE)),
                       *item.tick, item.hover);
  }
  for (const auto& [at, color, text, room] : item.texts) {
    room ? draw_text_within(dc, at, *room, color, text) : draw_text(dc, at, color, text);
  }
  if (const HICON icon = item.class_icon ? icons.find(item.class_icon->setup_class) : nullptr) {
    const POINT at = item.class_icon->at;
    DrawIconEx(dc, at.x, at.y, icon, icon_side, icon_side, 0, nullptr, DI_NORMAL);
  }
  if (item.arrow) {
    const POINT at{item.frame.right - 2 * icon_side + ARROW_SHIFT,
                   corner.y + theme_length(ITEM_TEXT_OFS_Y)};
    look.icon_draw(dc, rect_at(at, ARROW_SIZE), *item.arrow);
  }
}

void manager_drawitem(HDC dc, const skin& look, class_icons& icons, const item_scene& item,
                      SIZE client) {
  const clipped below_pinned{dc, {0, item.clip_top, client.cx, client.cy}};
  if (item.tree_top) draw_tree_line(dc, item.frame, *item.tree_top);
  if (!RectVisible(dc, &item.frame)) return;
  look.box_draw(dc, item.frame, item.hover ? hovered(item.box) : item.box);
  clip_to_shape(dc, item);
  draw_contents(dc, look, icons, item);
}

}  // namespace

HICON class_icons::find(const guid_bytes& setup_class) {
  const auto [place, is_new] = icons_.try_emplace(setup_class);
  if (is_new) {
    const auto guid = std::bit_cast<GUID>(setup_class);
    SetupDiLoadClassIcon(&guid, out_param{place->second}, nullptr);
  }
  return place->second.get();
}

void manager_draw(HDC dc, const skin& look, class_icons& icons, const list_scene& scene,
                  SIZE client) {
  const selected use_font{dc, look.font()};
  look.box_draw(dc, rect_at({}, client), BOX_DRVLIST);
  for (const item_scene& item : scene.items) manager_drawitem(dc, look, icons, item, client);
}

}  // namespace tarnel
