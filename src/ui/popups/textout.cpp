/*
 * Draws text at a position kept in textdata and works out the size that the popup needs. Headings,
 * lines and pairs all end up in write, which draws and records the widest line, and then
 * textout_skip moves down. Lines drawn by other means must update `widest` and `y` themselves to
 * be counted.
 */
#include "ui/popups/textout.h"

#include <algorithm>

namespace tarnel {
namespace {

// In multiples of the font size.
constexpr double LABEL_WIDTH = 9.5;

void write(textdata& out, std::u16string_view text, COLORREF color, int indent) {
  out.widest = std::max(out.widest, indent + text_width(out.dc, text));
  draw_text(out.dc, {out.x + indent, out.y}, color, text);
}

}  // namespace

void textout_heading(textdata& out, string_id text) {
  textout_line(out, lang_text(text), out.color, 0);
}

void textout_line(textdata& out, std::u16string_view text, COLORREF color, int indent) {
  write(out, text, color, indent);
  textout_skip(out);
}

void textout_pair(textdata& out, string_id label, std::u16string_view value, int indent) {
  // The label leaves out.y alone, so the value lands on the same line. At a font size of 12 it
  // starts 114 pixels to the right of the label.
  write(out, lang_text(label), out.color, indent);
  textout_line(out, value, out.color,
               indent + static_cast<int>(LABEL_WIDTH * theme_length(FONT_SIZE)));
}

void textout_skip(textdata& out, int lines) {
  out.y += lines * out.line_height;
}

SIZE textout_size(const textdata& out) {
  return {out.widest + TEXT_SLACK + 2 * out.margin.x, out.y + out.margin.y};
}

}  // namespace tarnel
