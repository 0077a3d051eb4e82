#include "ui/layout/tiles.h"

#include <algorithm>

#include "ui/layout/geometry.h"
#include "vault/boxes.h"

namespace tarnel {
namespace {

// Keeping the aspect ratio of a thin picture multiplies its other side beyond what GDI takes.
constexpr double MAX_TILE_SIDE = 1 << 20;

LONG scaled(LONG side, LONG to, LONG from) {
  return static_cast<LONG>(std::min(static_cast<double>(side) * to / from, MAX_TILE_SIDE));
}

SIZE tile_size(SIZE picture, SIZE area, int fill) {
  SIZE tile{fill & FILL_HSTRETCH ? area.cx : picture.cx,
            fill & FILL_VSTRETCH ? area.cy : picture.cy};
  if (fill & FILL_ASPECT) {
    if (fill & FILL_HSTRETCH) tile.cy = scaled(picture.cy, tile.cx, picture.cx);
    if (fill & FILL_VSTRETCH) tile.cx = scaled(picture.cx, tile.cy, picture.cy);
  }
  return tile;
}

struct interval {
  int from, to;
};

struct axis {
  interval area, visible;
  int picture, tile;
  bool centred, from_far_edge, repeated;
};

std::vector<tile_span> lay_axis(const axis& along) {
  const int room = along.area.to - along.area.from;
  int start = along.area.from;
  if (along.centred) {
    start += (room - along.tile) / 2;
  } else if (along.from_far_edge) {
    start += room - along.tile;
  }
  const int count = along.repeated && !along.centred ? (room + along.tile - 1) / along.tile : 1;
  const int step = along.from_far_edge ? -along.tile : along.tile;

  std::vector<tile_span> spans;
  for (int i = 0; i < count; ++i, start += step) {
    const int length = std::min(along.tile, along.area.to - start);
    if (start >= along.visible.to || start + length <= along.visible.from) continue;
    spans.push_back({start, length, std::max(MulDiv(along.picture, length, along.tile), 1)});
  }
  return spans;
}

}  // namespace

tile_grid lay_tiles(SIZE picture, const RECT& area, int anchor, int fill, const RECT& visible) {
  if (IsRectEmpty(&area)) return {};
  const SIZE tile = tile_size(picture, size_of(area), fill);
  if (tile.cx <= 0 || tile.cy <= 0) return {};
  return {.columns = lay_axis({.area = {area.left, area.right},
                               .visible = {visible.left, visible.right},
                               .picture = picture.cx,
                               .tile = tile.cx,
                               .centred = (anchor & ANCHOR_HCENTER) != 0,
                               .from_far_edge = (anchor & ANCHOR_RIGHT) != 0,
                               .repeated = (fill & FILL_HTILE) != 0}),
          .rows = lay_axis({.area = {area.top, area.bottom},
                            .visible = {visible.top, visible.bottom},
                            .picture = picture.cy,
                            .tile = tile.cy,
                            .centred = (anchor & ANCHOR_VCENTER) != 0,
                            .from_far_edge = (anchor & ANCHOR_BOTTOM) != 0,
                            .repeated = (fill & FILL_VTILE) != 0})};
}

}  // namespace tarnel
