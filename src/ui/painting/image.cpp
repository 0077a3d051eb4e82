#include "ui/painting/image.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "core/log.h"
#include "core/options.h"
#include "core/system.h"
#include "core/text.h"
#include "platform/files.h"
#include "ui/layout/geometry.h"
#include "ui/layout/tiles.h"
#include "webp/decode.h"

namespace tarnel {
namespace {

// Enough for a wallpaper, and little enough for a 32-bit process.
constexpr std::size_t MAX_PICTURE_FILE = 32 << 20;
constexpr std::size_t MAX_PICTURE_PIXELS = 4096 * 4096;

// Beyond this it is faster to put the tiles together in memory than to hand each to GDI.
constexpr std::size_t MAX_SINGLE_TILES = 64;

constexpr BYTE OPAQUE_ALPHA = 255;
constexpr std::u16string_view RESOURCE_PREFIX = u"RES_";

void premultiply(image& picture) {
  for (auto& [blue, green, red, alpha] : picture.pixels) {
    if (alpha == OPAQUE_ALPHA) continue;
    picture.has_alpha = true;
    for (BYTE* color : {&blue, &green, &red}) {
      *color = static_cast<BYTE>(*color * alpha / OPAQUE_ALPHA);
    }
  }
}

std::unique_ptr<image> image_loadRes(int id) {
  const std::string_view bytes = get_resource(id);
  if (!bytes.empty()) return image_load(bytes);
  log_err("ERROR in image_loadRes(): failed get_resource\n");
  return nullptr;
}

std::unique_ptr<image> image_loadFile(std::u16string_view name) {
  const std::u16string path = format_text(u"%s\\themes\\%s", options.data_dir, name);
  const auto bytes = read_file(path, MAX_PICTURE_FILE);
  if (bytes && !bytes->empty()) return image_load(*bytes);
  log_err(!bytes && errno == ENOENT ? "ERROR in image_loadFile(): file '%ws' not found\n"
                                    : "ERROR in image_loadFile(): cannnot read from file '%ws'\n",
          path);
  return nullptr;
}

void draw_tile(HDC dc, const image& picture, const tile_span& column, const tile_span& row) {
  if (picture.has_alpha) {
    AlphaBlend(dc, column.start, row.start, column.length, row.length, picture.dc.get(), 0, 0,
               column.source_length, row.source_length,
               {AC_SRC_OVER, 0, OPAQUE_ALPHA, AC_SRC_ALPHA});
  } else if (column.length == column.source_length && row.length == row.source_length) {
    BitBlt(dc, column.start, row.start, column.length, row.length, picture.dc.get(), 0, 0, SRCCOPY);
  } else {
    StretchBlt(dc, column.start, row.start, column.length, row.length, picture.dc.get(), 0, 0,
               column.source_length, row.source_length, SRCCOPY);
  }
}

// A run of tiles as one: where its visible part lies, and which line of the picture each of that
// part's lines shows.
struct merged_spans {
  tile_span span;
  std::vector<int> source;
};

merged_spans merge_spans(std::vector<tile_span> spans, int visible_from, int visible_to) {
  std::ranges::sort(spans, {}, &tile_span::start);
  std::vector<int> source;
  for (const tile_span& tile : spans) {
    const int end = std::min(tile.start + tile.length, visible_to);
    for (int at = std::max(tile.start, visible_from); at < end; ++at) {
      const std::int64_t offset = at - tile.start;
      source.push_back(static_cast<int>(offset * tile.source_length / tile.length));
    }
  }
  const int length = static_cast<int>(source.size());
  return {{std::max(spans.front().start, visible_from), length, length}, std::move(source)};
}

void draw_merged(HDC dc, const image& picture, const tile_grid& grid, const RECT& visible) {
  const merged_spans columns = merge_spans(grid.columns, visible.left, visible.right);
  const merged_spans rows = merge_spans(grid.rows, visible.top, visible.bottom);
  const auto merged = image_create({columns.span.length, rows.span.length});
  if (!merged) return;
  merged->has_alpha = picture.has_alpha;
  auto out = merged->pixels.begin();
  for (const int y : rows.source) {
    for (const int x : columns.source) *out++ = picture.pixels[y * picture.size.cx + x];
  }
  draw_tile(dc, *merged, columns.span, rows.span);
}

}  // namespace

std::unique_ptr<image> image_create(SIZE size) {
  const std::size_t count = static_cast<std::size_t>(size.cx) * size.cy;
  if (count > MAX_PICTURE_PIXELS) return nullptr;
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(format.bmiHeader);
  format.bmiHeader.biWidth = size.cx;
  format.bmiHeader.biHeight = -size.cy;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;

  auto picture = std::make_unique<image>();
  void* pixels = nullptr;
  picture->bitmap.reset(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &pixels, nullptr, 0));
  picture->dc.reset(CreateCompatibleDC(nullptr));
  if (!picture->bitmap || !picture->dc) return nullptr;
  SelectObject(picture->dc.get(), picture->bitmap.get());
  picture->size = size;
  picture->pixels = {static_cast<RGBQUAD*>(pixels), count};
  return picture;
}

std::unique_ptr<image> image_load(std::string_view webp) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(webp.data());
  int width = 0;
  int height = 0;
  if (!WebPGetInfo(bytes, webp.size(), &width, &height)) {
    log_err("ERROR in image_load(): failed WebPGetInfo\n");
    return nullptr;
  }
  auto picture = image_create({width, height});
  if (!picture || !WebPDecodeBGRAInto(bytes, webp.size(),
                                      reinterpret_cast<std::uint8_t*>(picture->pixels.data()),
                                      picture->pixels.size_bytes(), width * int{sizeof(RGBQUAD)})) {
    log_err("ERROR in image_load(): failed WebPDecodeBGRA\n");
    return nullptr;
  }
  premultiply(*picture);
  return picture;
}

std::unique_ptr<image> image_loadnamed(std::u16string_view name) {
  if (name.empty()) return nullptr;
  if (!name.starts_with(RESOURCE_PREFIX)) return image_loadFile(name);
  return image_loadRes(to_number(name.substr(RESOURCE_PREFIX.size())));
}

void image_draw(HDC dc, const image& picture, const RECT& area, int anchor, int fill) {
  RECT visible{};
  GetClipBox(dc, &visible);
  if (IsRectEmpty(&visible)) return;
  const tile_grid grid = lay_tiles(picture.size, area, anchor, fill, visible);
  if (grid.columns.size() * grid.rows.size() > MAX_SINGLE_TILES) {
    return draw_merged(dc, picture, grid, visible);
  }
  for (const tile_span& row : grid.rows) {
    for (const tile_span& column : grid.columns) draw_tile(dc, picture, column, row);
  }
}

}  // namespace tarnel
