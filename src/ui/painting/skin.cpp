#include "ui/painting/skin.h"

#include <algorithm>

#include "core/log.h"

namespace tarnel {
namespace {

// GDI takes seconds over lines and letters far beyond these.
constexpr int MAX_PEN_WIDTH = 64;
constexpr int MAX_FONT_SIZE = 200;
constexpr int MAX_ROUNDING = 4096;

unique_font manager_setfont() {
  const int size = std::clamp(theme_number(FONT_SIZE), -MAX_FONT_SIZE, MAX_FONT_SIZE);
  const std::u16string face = theme_text(FONT_NAME).substr(0, LF_FACESIZE - 1);
  unique_font font{CreateFontW(-size, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               VARIABLE_PITCH, wide(face))};
  if (!font) log_err("ERROR in manager_setfont(): failed CreateFont\n");
  return font;
}

}  // namespace

unique_pen theme_pen(int width, COLORREF color) {
  return unique_pen{
      CreatePen(width ? PS_SOLID : PS_NULL, std::clamp(width, 1, MAX_PEN_WIDTH), color)};
}

void drawrect(HDC dc, const RECT& area, const box_style& style) {
  const unique_pen pen = theme_pen(style.outline_width, style.outline_color);
  if (!pen) log_err("ERROR in drawrect(): failed CreatePen\n");
  const selected use_pen{dc, pen.get()};
  if (!use_pen) log_err("ERROR in drawrect(): failed SelectObject(newpen)\n");
  const selected use_brush{dc,
                           GetStockObject(style.inside_color < NO_FILL ? DC_BRUSH : NULL_BRUSH)};
  if (!use_brush) log_err("ERROR in drawrect(): failed SelectObject(GetStockObject)\n");
  // The colour of a box without a fill can read as CLR_INVALID, so the answer tells nothing.
  SetDCBrushColor(dc, style.inside_color);
  if (const int round = std::clamp(style.outline_round, -MAX_ROUNDING, MAX_ROUNDING)) {
    RoundRect(dc, area.left, area.top, area.right, area.bottom, round, round);
  } else {
    Rectangle(dc, area.left, area.top, area.right, area.bottom);
  }
}

skin::skin() : font_(manager_setfont()) {
  for (int box = 0; box < BOX_COUNT; ++box) {
    boxes_[box] = picture_in(style_of(static_cast<box_id>(box)).bitmap_filename);
  }
  for (int icon = 0; icon < ICON_COUNT; ++icon) icons_[icon] = picture_in(icon_themeindex[icon]);
}

const image* skin::picture_in(theme_key row) {
  const auto [place, is_new] = pictures_.try_emplace(theme_text(row));
  if (is_new) place->second = image_loadnamed(place->first);
  return place->second.get();
}

void skin::box_draw(HDC dc, const RECT& area, box_id box) const {
  if (box < 0 || box >= BOX_COUNT) {
    log_err("ERROR in box_draw(): invalid id=%d\n", static_cast<int>(box));
    return;
  }
  const box_style style = style_of(box);
  drawrect(dc, area, style);
  if (boxes_[box]) image_draw(dc, *boxes_[box], area, style.bitmap_anchor, style.bitmap_fill);
}

void skin::icon_draw(HDC dc, const RECT& area, icon_id icon) const {
  if (icons_[icon]) image_draw(dc, *icons_[icon], area, 0, FILL_HSTRETCH | FILL_VSTRETCH);
}

void skin::checkbox_draw(HDC dc, const RECT& area, bool checked, bool hover) const {
  const icon_id plain = checked ? ICON_CHECKED : ICON_UNCHECKED;
  const icon_id icon = hover ? hovered(plain) : plain;
  if (icons_[icon]) return icon_draw(dc, area, icon);
  RECT frame = area;
  DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONCHECK | (checked ? DFCS_CHECKED : 0));
}

}  // namespace tarnel
