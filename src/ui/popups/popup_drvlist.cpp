// The popup's table of all drivers for a device.

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <vector>

#include "core/format.h"
#include "core/text.h"
#include "matcher/scores.h"
#include "ui/popups/popup_pages.h"
#include "ui/popups/textout.h"
#include "ui/win32/window.h"

namespace tarnel {
namespace {

// popup_drvline fills its cells by position, so a column added or moved here needs its cell at the
// same place there. COLUMN_COUNT sizes the arrays and has to stay last.
enum column : int {
  COLUMN_INDEX,
  COLUMN_VALIDITY,
  COLUMN_SCORE,
  COLUMN_DATE,
  COLUMN_DECORSCORE,
  COLUMN_MARKERSCORE,
  COLUMN_STATUS,
  COLUMN_SECTION,
  COLUMN_PACK,
  COLUMN_CHECKSUM,
  COLUMN_INF,
  COLUMN_MANUFACTURER,
  COLUMN_VERSION,
  COLUMN_ID,
  COLUMN_DESCRIPTION,
  COLUMN_COUNT,
};

using column_widths = std::array<int, COLUMN_COUNT>;

// The two headings stand a little right of the index column, whatever the margin.
constexpr int HEADING_X = 10;

// `index` is the position in the manager's list, not in the table; popup_drvlist compares it with
// the item it was called for to find the row to highlight.
struct table_row {
  int index;
  theme_key color;
  std::array<std::u16string, COLUMN_COUNT> cells;
};

// The order of the tests decides when several apply: an invalid section outranks any status, and a
// match that is both STATUS_NEW and STATUS_WORSE gets the better color.
theme_key row_color(const hwidmatch& match) {
  if (match.altsectscore == ALTSECT_INVALID) return POPUP_LST_INVALID_COLOR;
  if (match.status & (STATUS_BETTER | STATUS_NEW)) return POPUP_LST_BETTER_COLOR;
  if (match.status & (STATUS_WORSE | STATUS_OLD)) return POPUP_LST_WORSE_COLOR;
  return POPUP_TEXT_COLOR;
}

table_row popup_drvline(const hwidmatch& match, int index, const state& machine) {
  return {index,
          row_color(match),
          {
              format_text(u"$%04d", index),
              format_text(u"| %d", match.altsectscore),
              format_text(u"| %08X", match.score),
              format_text(u"| %s", str_date(hwidmatch_getversion(match), machine.locale)),
              format_text(u"| %3d", match.decorscore),
              format_text(u"| %d", match.markerscore),
              format_text(u"| %3X", match.status),
              format_text(u"| %S", hwidmatch_getsection(match)),
              format_text(u"| %s\\%s", hwidmatch_getdrpdir(match), hwidmatch_getdrpname(match)),
              format_text(u"| %08X", hwidmatch_getinfcrc(match)),
              format_text(u"| %S%S", hwidmatch_getinfpath(match), hwidmatch_getinffile(match)),
              format_text(u"| %S", hwidmatch_getmanufacturer(match)),
              format_text(u"| %S", version_number(hwidmatch_getversion(match))),
              format_text(u"| %S", hwidmatch_gethwid(match)),
              format_text(u"| %S", hwidmatch_getdesc(match)),
          }};
}

// The installed driver has no hwidmatch, so its cells are set by name and those that only a match
// can fill stay empty. They still take up their column's width, which keeps the row aligned with
// the candidates below.
table_row installed_row(const driver& installed, int index, const matcher& matches) {
  const state& machine = matches.state;
  const auto text = [&](text_offset offset) { return state_text(machine, offset); };
  table_row row{index, POPUP_TEXT_COLOR, {}};
  row.cells[COLUMN_INDEX] = format_text(u"$%04d", index);
  row.cells[COLUMN_SCORE] =
      format_text(u"| %08X", driver_calcscore(installed, machine, matches.rules));
  row.cells[COLUMN_DATE] = u"| " + str_date(installed.version, machine.locale);
  row.cells[COLUMN_INF] = u"| " + text(machine.windir) + text(installed.InfPath);
  row.cells[COLUMN_MANUFACTURER] = u"| " + text(installed.ProviderName);
  row.cells[COLUMN_VERSION] = u"| " + str_version(installed.version);
  row.cells[COLUMN_ID] = u"| " + uppercased(text(installed.MatchingDeviceId));
  row.cells[COLUMN_DESCRIPTION] = u"| " + text(installed.DriverDesc);
  return row;
}

// Starts behind the first RES_SLOTS entries and keeps the items of one group that have a match and
// are no header. Without any, the table has no rows under its second heading.
std::vector<table_row> candidate_rows(const manager& list, int group) {
  std::vector<table_row> rows;
  for (int index = RES_SLOTS; index < std::ssize(list.items); ++index) {
    const itembar& item = list.items[index];
    if (item.group != group || !item.hwidmatch || item.kind == KIND_HEADER) continue;
    rows.push_back(popup_drvline(*item.hwidmatch, index, list.matcher->state));
  }
  return rows;
}

// Widths only grow, so after a call for each row a column fits its widest cell: cells of 40 and 55
// pixels give 55 + 8 = 63.
void widen_for(HDC dc, const table_row& row, column_widths& widths) {
  for (int i = 0; i < COLUMN_COUNT; ++i) {
    widths[i] = std::max(widths[i], text_width(dc, row.cells[i]) + TEXT_SLACK);
  }
}

void write_row(textdata& out, int x, const table_row& row, const column_widths& widths) {
  // The step adds the width of the column just drawn and only then moves on to the next. From x =
  // 10, widths of 50 and 30 put the first three cells at 10, 60 and 90.
  for (int i = 0; i < COLUMN_COUNT; x += widths[i++]) {
    draw_text(out.dc, {x, out.y}, theme_color(row.color), row.cells[i]);
  }
  textout_skip(out);
}

void heading(textdata& out, string_id text) {
  // textout_line adds the indent to out.x, so subtracting out.x here cancels the margin: a margin
  // of 6 gives an indent of 4 and the text starts at 10.
  textout_line(out, lang_text(text), out.color, HEADING_X - out.x);
}

// Across the popup, less its right margin; it moves sideways with the table.
void highlight_row(const textdata& out, int left, int right) {
  // Rectangle fills with whatever brush the context has selected, so the white one must go in
  // first. It is a stock object and needs no deleting.
  const selected use_brush{out.dc, GetStockObject(WHITE_BRUSH)};
  Rectangle(out.dc, left, out.y, right, out.y + out.line_height);
}

}  // namespace

// Works in two passes, because both parts of the table share their column widths: all rows are
// measured before the first is drawn. The item at `index` must have a devicematch, which is read
// without a test.
SIZE popup_drvlist(HDC dc, const manager& list, int index, const RECT& place, int xscroll) {
  const itembar& item = list.items[index];
  const std::vector<table_row> candidates = candidate_rows(list, item.group);
  std::optional<table_row> installed;
  if (const driver* current = item.devicematch->driver) {
    installed = installed_row(*current, index, *list.matcher);
  }

  column_widths widths{};
  if (installed) widen_for(dc, *installed, widths);
  for (const table_row& row : candidates) widen_for(dc, row, widths);
  const int table_width = std::reduce(widths.begin(), widths.end());

  // write_row draws without reporting a width, so the table's is entered up front. It leaves out
  // xscroll, so scrolling doesn't change the size asked for.
  textdata out{.dc = dc, .widest = table_width};
  // Only the rows start here; the headings stay where they are. With out.x = 10 and a scroll of
  // -200 the first column begins at -190.
  const int left = out.x + xscroll;
  heading(out, STR_HINT_INSTDRV);
  if (installed) write_row(out, left, *installed, widths);
  textout_skip(out);
  heading(out, STR_HINT_AVAILDRVS);
  for (const table_row& row : candidates) {
    // The highlight is a filled rectangle, so it has to come before the row's text or it would
    // cover it.
    if (row.index == index) highlight_row(out, left, width_of(place) + xscroll - out.margin.x);
    write_row(out, left, row, widths);
  }

  // What can be seen is limited by the popup and by the screen's right edge: a popup at 1000 on a
  // screen that ends at 1920 has at most 920 pixels.
  const int room =
      std::min<int>(width_of(place), screen_rect(GetDesktopWindow()).right - place.left);
  // The hint itself takes up lines, so the size is worked out again for the return value.
  if (textout_size(out).cx > room) {
    textout_skip(out);
    textout_heading(out, STR_HINT_SCROLL);
  }
  return textout_size(out);
}

}  // namespace tarnel
