// The theme made ready for drawing: its font and pictures, and the boxes and icons made of them.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "ui/painting/image.h"
#include "ui/win32/gdi.h"
#include "vault/boxes.h"

namespace tarnel {

// Fills and outlines; the style's picture is not drawn.
void drawrect(HDC dc, const RECT& area, const box_style& style);

// A pen as wide as a theme asks, within reason; a width of 0 draws nothing.
unique_pen theme_pen(int width, COLORREF color);

class skin {
 public:
  // Reads the theme that is in use.
  skin();

  HFONT font() const { return font_.get(); }

  void box_draw(HDC dc, const RECT& area, box_id box) const;
  // Stretched to the area.
  void icon_draw(HDC dc, const RECT& area, icon_id icon) const;
  // Windows' own checkbox stands in for a missing picture.
  void checkbox_draw(HDC dc, const RECT& area, bool checked, bool hover) const;

 private:
  const image* picture_in(theme_key row);

  unique_font font_;
  std::map<std::u16string, std::unique_ptr<image>> pictures_;  // by name, each decoded once
  std::array<const image*, BOX_COUNT> boxes_{};
  std::array<const image*, ICON_COUNT> icons_{};
};

}  // namespace tarnel
