/*
 * Draws a window's contents into a bitmap in memory and then copies the part that needs painting
 * to the screen. The bitmap is kept between paints and replaced when the client size has changed.
 */
#include "ui/win32/canvas.h"

#include <utility>

#include "core/log.h"
#include "ui/layout/geometry.h"
#include "ui/win32/window.h"

namespace tarnel {

canvas::canvas() : dc_(CreateCompatibleDC(nullptr)) {
  if (!dc_) log_err("ERROR in canvas_init(): failed CreateCompatibleDC\n");
  if (!SetBkMode(dc(), TRANSPARENT)) log_err("ERROR in canvas_init(): failed SetBkMode\n");
  SetStretchBltMode(dc(), HALFTONE);
}

void canvas::paint(HWND window, const std::function<void(HDC, SIZE)>& draw) {
  PAINTSTRUCT painting{};
  const HDC window_dc = BeginPaint(window, &painting);
  // Runs on the early return too: without EndPaint the area would stay invalid and WM_PAINT would
  // keep coming.
  const scope_exit end_paint{[&] { EndPaint(window, &painting); }};
  const RECT& area = painting.rcPaint;
  const std::optional<SIZE> client = canvas_begin(window, window_dc, area);
  if (!client) return;
  {
    const clipped to_area{dc(), area};
    draw(dc(), *client);
  }
  canvas_end(window_dc, area);
}

std::optional<SIZE> canvas::canvas_begin(HWND window, HDC window_dc, const RECT& area) {
  if (!window_dc) {
    log_err("ERROR in canvas_begin(): failed BeginPaint\n");
    return {};
  }
  if (IsRectEmpty(&area)) return {};

  const SIZE client = client_size(window);
  if (client == size_) return client;
  // Made from the window's context, because a new memory context holds a monochrome bitmap and
  // would yield another one.
  unique_bitmap bitmap{CreateCompatibleBitmap(window_dc, client.cx, client.cy)};
  if (!bitmap) {
    log_err("ERROR in canvas_begin(): failed CreateCompatibleBitmap\n");
  } else if (!SelectObject(dc(), bitmap.get())) {
    log_err("ERROR in canvas_begin(): failed SelectObject(bitmap)\n");
  } else {
    // The new bitmap is already selected at this point, so the old one can be freed; GDI doesn't
    // delete a bitmap that is still selected. After a failure size_ keeps its old value, and the
    // next paint tries again.
    bitmap_ = std::move(bitmap);
    size_ = client;
  }
  return client;
}

void canvas::canvas_end(HDC window_dc, const RECT& area) {
  if (!BitBlt(window_dc, area.left, area.top, width_of(area), height_of(area), dc(), area.left,
              area.top, SRCCOPY)) {
    log_err("ERROR in canvas_end(): failed BitBlt\n");
  }
}

}  // namespace tarnel
