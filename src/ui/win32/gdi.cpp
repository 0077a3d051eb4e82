#include "ui/win32/gdi.h"

#include <algorithm>

namespace tarnel {
namespace {

// Longer than any line that fits on a screen; files from outside may hold far longer ones.
constexpr std::size_t MAX_DRAWN_TEXT = 4095;
constexpr UINT WRAPPED = DT_WORDBREAK | DT_NOPREFIX | DT_NOCLIP;
constexpr UINT SHORTENED = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DT_NOCLIP;

int drawn_length(std::u16string_view text) {
  return static_cast<int>(std::min({text.size(), text.find(u'\0'), MAX_DRAWN_TEXT}));
}

}  // namespace

int text_width(HDC dc, std::u16string_view text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, wide(text.data()), drawn_length(text), &size);
  return size.cx;
}

void draw_text(HDC dc, POINT at, COLORREF color, std::u16string_view text) {
  SetTextColor(dc, color);
  TextOutW(dc, at.x, at.y, wide(text.data()), drawn_length(text));
}

void draw_text_within(HDC dc, POINT at, int width, COLORREF color, std::u16string_view text) {
  RECT line{at.x, at.y, at.x + std::max(width, 1), at.y + 1};
  SetTextColor(dc, color);
  DrawTextW(dc, wide(text.data()), drawn_length(text), &line, SHORTENED);
}

void draw_wrapped_text(HDC dc, RECT area, COLORREF color, std::u16string_view text) {
  SetTextColor(dc, color);
  DrawTextW(dc, wide(text.data()), drawn_length(text), &area, WRAPPED);
}

SIZE wrapped_text_size(HDC dc, int width, std::u16string_view text) {
  RECT area{0, 0, std::max(width, 1), 0};
  DrawTextW(dc, wide(text.data()), drawn_length(text), &area, WRAPPED | DT_CALCRECT);
  return {area.right, area.bottom};
}

}  // namespace tarnel
