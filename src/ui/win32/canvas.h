// A window's back buffer: painting goes there first, so that the window never flickers.
#pragma once

#include <functional>
#include <optional>

#include "ui/win32/gdi.h"

namespace tarnel {

class canvas {
 public:
  canvas();

  // Answers WM_PAINT. `draw` gets the buffer, clipped to what needs painting, and the client size.
  void paint(HWND window, const std::function<void(HDC dc, SIZE client)>& draw);

  // Holds what was painted last.
  HDC dc() const { return dc_.get(); }

 private:
  // The steps of a paint, named as their log lines name them. The client size, or none when there
  // is nothing to draw.
  std::optional<SIZE> canvas_begin(HWND window, HDC window_dc, const RECT& area);
  void canvas_end(HDC window_dc, const RECT& area);

  SIZE size_{};
  unique_bitmap bitmap_;  // outlives the context that has it selected
  unique_dc dc_;
};

}  // namespace tarnel
