// A theme's picture: decoded from WebP once, and drawn placed, stretched or tiled.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "ui/win32/gdi.h"

namespace tarnel {

struct image {
  SIZE size{};
  std::span<RGBQUAD> pixels;  // the bitmap's: rows from the top, colours multiplied by alpha
  bool has_alpha = false;
  unique_bitmap bitmap;  // outlives the context that has it selected
  unique_dc dc;
};

// All transparent; null when it is too large.
std::unique_ptr<image> image_create(SIZE size);

// Null, and logged, when the bytes are no usable picture.
std::unique_ptr<image> image_load(std::string_view webp);

// By the name that a theme gives: "RES_205", or a file in the themes folder.
std::unique_ptr<image> image_loadnamed(std::u16string_view name);

// `anchor` and `fill` hold ANCHOR_ and FILL_ bits.
void image_draw(HDC dc, const image& picture, const RECT& area, int anchor, int fill);

}  // namespace tarnel
