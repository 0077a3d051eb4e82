#include "ui/layout/geometry.h"

#include <algorithm>

namespace tarnel {
namespace {

constexpr LONG WINDOW_MARGIN = 10;

constexpr POINT POPUP_FROM_POINTER{10, 20};
constexpr LONG POPUP_LIFT = 30;  // takes it above the pointer
constexpr LONG POPUP_NEAR_MARGIN = 5;
constexpr LONG POPUP_RIGHT_MARGIN = 15;
constexpr LONG POPUP_BOTTOM_MARGIN = 19;

}  // namespace

RECT place_in_client(POINT offset, SIZE size, SIZE client) {
  return rect_at({offset.x < 0 ? client.cx + offset.x : offset.x,
                  offset.y < 0 ? client.cy + offset.y : offset.y},
                 {size.cx < 0 ? client.cx + size.cx - offset.x : size.cx,
                  size.cy < 0 ? client.cy + size.cy - offset.y : size.cy});
}

RECT list_place(SIZE client) {
  const RECT place = place_in_client(theme_point(DRVLIST_OFSX, DRVLIST_OFSY),
                                     theme_size(DRVLIST_WX, DRVLIST_WY), client);
  return rect_at({place.left, place.top}, {std::clamp<LONG>(width_of(place), 0, client.cx),
                                           std::clamp<LONG>(height_of(place), 0, client.cy)});
}

RECT keep_minimum_size(RECT proposed, WPARAM edge, SIZE minimum) {
  if (edge < WMSZ_LEFT || edge > WMSZ_BOTTOMRIGHT) return proposed;
  if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT) {
    proposed.left = std::min(proposed.left, proposed.right - minimum.cx);
  } else {
    proposed.right = std::max(proposed.right, proposed.left + minimum.cx);
  }
  if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT) {
    proposed.top = std::min(proposed.top, proposed.bottom - minimum.cy);
  } else {
    proposed.bottom = std::max(proposed.bottom, proposed.top + minimum.cy);
  }
  return proposed;
}

RECT fit_to_work_area(const RECT& proposed, SIZE themed, const RECT& work_area) {
  const auto too_large = [&](SIZE size) {
    return size.cx > work_area.right || size.cy > work_area.bottom;
  };
  if (!too_large(themed) || !too_large(size_of(proposed))) return proposed;
  return {WINDOW_MARGIN, WINDOW_MARGIN, work_area.right - WINDOW_MARGIN,
          work_area.bottom - WINDOW_MARGIN};
}

RECT popup_place(POINT pointer, SIZE content, const RECT& work_area) {
  const SIZE size{std::clamp<LONG>(content.cx, 0, width_of(work_area)),
                  std::clamp<LONG>(content.cy, 0, height_of(work_area))};
  POINT at = pointer;
  at.x = std::min(at.x, work_area.right - POPUP_RIGHT_MARGIN - size.cx);
  if (at.y + size.cy >= work_area.bottom - POPUP_BOTTOM_MARGIN) {
    at.y -= size.cy + POPUP_LIFT;
  }
  at.x = std::max(at.x, work_area.left + POPUP_NEAR_MARGIN);
  at.y = std::max(at.y, work_area.top + POPUP_NEAR_MARGIN);
  return rect_at(at + POPUP_FROM_POINTER, size);
}

}  // namespace tarnel
