#include "ui/canvas.h"

#include <utility>

#include "core/log.h"
#include "ui/geometry.h"
#include "ui/window.h"

namespace tarnel {

canvas::canvas() : dc_(CreateCompatibleDC(nullptr)) {
  if (!dc_) log_err("ERROR in canvas_init(): failed CreateCompatibleDC\n");
  if (!SetBkMode(dc(), TRANSPARENT)) log_err("ERROR in canvas_init(): failed SetBkMode\n");
  SetStretchBltMode(dc(), HALFTONE);
}

void canvas::paint(HWND window, const std::function<void(HDC, SIZE)>& draw) {
  PAINTSTRUCT painting{};
  const HDC window_dc = BeginPaint(window, &painting);
  const scope_exit end_paint{[&] { EndPaint(window, &painting); }};
  if (!window_dc) return log_err("ERROR in canvas_begin(): failed BeginPaint\n");
  const RECT& area = painting.rcPaint;
  if (IsRectEmpty(&area)) return;

  const SIZE client = client_size(window);
  if (client != size_) resize(window_dc, client);
  {
    const clipped to_area{dc(), area};
    draw(dc(), client);
  }
  if (!BitBlt(window_dc, area.left, area.top, width_of(area), height_of(area), dc(), area.left,
              area.top, SRCCOPY)) {
    log_err("ERROR in canvas_end(): failed BitBlt\n");
  }
}

void canvas::resize(HDC window_dc, SIZE size) {
  unique_bitmap bitmap{CreateCompatibleBitmap(window_dc, size.cx, size.cy)};
  if (!bitmap) return log_err("ERROR in canvas_begin(): failed CreateCompatibleBitmap\n");
  if (!SelectObject(dc(), bitmap.get())) {
    return log_err("ERROR in canvas_begin(): failed SelectObject(bitmap)\n");
  }
  bitmap_ = std::move(bitmap);
  size_ = size;
}

}  // namespace tarnel
