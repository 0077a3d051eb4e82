// Writes a popup line by line, and keeps track of the room that it takes.
#pragma once

#include <string_view>

#include "ui/layout/geometry.h"
#include "ui/win32/gdi.h"
#include "vault/boxes.h"
#include "vault/language.h"

namespace tarnel {

// Of the lines under a heading.
constexpr int POPUP_INDENT = 10;
// Small bitmap fonts can come out a little wider than they measure.
constexpr int TEXT_SLACK = 8;

struct textdata {
  HDC dc;
  POINT margin = theme_point(POPUP_OFSX, POPUP_OFSY);
  int line_height = theme_length(POPUP_WY);
  COLORREF color = theme_color(POPUP_TEXT_COLOR);
  int x = margin.x;  // of a heading
  int y = margin.y;
  int widest = 0;  // the longest line so far, measured from x
};

void textout_heading(textdata& out, string_id text);
void textout_line(textdata& out, std::u16string_view text, COLORREF color, int indent);
// A label, and its value in a column beside it.
void textout_pair(textdata& out, string_id label, std::u16string_view value, int indent);
void textout_skip(textdata& out, int lines = 1);

// What the lines written so far need, with the margins.
SIZE textout_size(const textdata& out);

}  // namespace tarnel
