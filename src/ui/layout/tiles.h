// Where the copies of a picture go in a rectangle, by the theme's anchor and fill codes.
#pragma once

#include <vector>

#include "platform/win32.h"

namespace tarnel {

// A column or a row of tiles.
struct tile_span {
  int start;
  int length;
  int source_length;  // how much of the picture it shows: less than all when it is cut off
  bool operator==(const tile_span&) const = default;
};

// Every column crosses every row.
struct tile_grid {
  std::vector<tile_span> columns;
  std::vector<tile_span> rows;
};

// Only the tiles that reach into `visible`.
tile_grid lay_tiles(SIZE picture, const RECT& area, int anchor, int fill, const RECT& visible);

}  // namespace tarnel
