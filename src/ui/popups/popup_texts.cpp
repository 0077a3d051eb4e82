// The pages of the popup that are about neither the machine nor its drivers.

#include <algorithm>

#include "core/format.h"
#include "ui/painting/quantities.h"
#include "ui/popups/popup_pages.h"
#include "ui/popups/textout.h"
#include "update/download_status.h"

namespace tarnel {
namespace {

// The credits are written into a gap that the licence text leaves after this many lines.
constexpr int LINES_BEFORE_CREDITS = 3;
constexpr int MAX_ABOUT_LINES = 100;

}  // namespace

// The text is wrapped to the theme's width, then drawn into the rectangle that was measured for
// it. The popup shrinks to a short hint: with margins of 10, a text 200 wide asks for 200 + 8 + 20
// = 228.
SIZE popup_hint(HDC dc, string_id text) {
  const textdata out{dc};
  const std::u16string hint = lang_text(text);
  const SIZE size = wrapped_text_size(dc, theme_length(POPUP_WX), hint);
  draw_wrapped_text(dc, rect_at(out.margin, size), out.color, hint);
  return {size.cx + TEXT_SLACK + 2 * out.margin.x, size.cy + 2 * out.margin.y};
}

SIZE popup_about(HDC dc) {
  textdata out{dc};
  textout_line(out, format_text(u"Tarnel %s", lang_text(STR_ABOUT_VER)), out.color, 0);
  textout_skip(out);

  const int width = theme_length(POPUP_WX);
  const std::u16string license = lang_text(STR_ABOUT_LICENSE);
  // One margin lies to the left of the text and two are left free on its right: a width of 400
  // with margins of 10 wraps the licence at 370. Drawing it doesn't move out.y, so the lines
  // skipped next count from the top of the licence.
  const RECT license_area =
      rect_at({out.x, out.y}, wrapped_text_size(dc, width - 3 * out.margin.x, license));
  draw_wrapped_text(dc, license_area, out.color, license);

  textout_skip(out, LINES_BEFORE_CREDITS);
  textout_line(out, lang_text(STR_ABOUT_DEV_TITLE) + lang_text(STR_ABOUT_DEV_LIST), out.color, 0);
  textout_line(out, lang_text(STR_ABOUT_TESTERS_TITLE) + lang_text(STR_ABOUT_TESTERS_LIST),
               out.color, 0);
  // The number comes from the language's texts; the clamp keeps a negative or huge one from
  // distorting the popup's height.
  textout_skip(out, std::clamp(lang_number(STR_ABOUT_SIZE), 0, MAX_ABOUT_LINES));
  // The height reaches to whichever ends lower, the counted lines or the licence. The width is the
  // theme's, so a long credits line doesn't widen the popup.
  return {width, std::max<LONG>(out.y, license_area.bottom) + out.margin.y};
}

SIZE popup_download(HDC dc) {
  // Loaded once, so that all lines of the page describe the same moment.
  const download_status status = downloadstatus.load();
  textdata out{dc};
  const auto pair = [&](string_id label, std::u16string_view value) {
    textout_pair(out, label, value, 0);
  };

  // The format is itself a language text, so each translation must take these three arguments in
  // this order.
  pair(STR_DWN_DOWNLOADED,
       format_text(lang_text(STR_DWN_DOWNLOADED_F), format_size(status.downloaded),
                   format_size(status.downloadsize),
                   percentage(status.downloaded, status.downloadsize)));
  pair(STR_DWN_UPLOADED, format_size(status.uploaded));
  pair(STR_DWN_ELAPSED, format_time(status.elapsed));
  pair(STR_DWN_REMAINING, format_time(status.remaining));
  textout_skip(out);

  if (status.statustext != STR_EMPTY) pair(STR_DWN_STATUS, lang_text(status.statustext));
  if (status.errortext != STR_EMPTY) {
    // textout_pair takes its color from `out`, which is why it is changed around this one line.
    // Without the reset the speeds and counts below would get the error color as well.
    out.color = theme_color(POPUP_CMP_INVALID_COLOR);
    pair(STR_DWN_ERROR, lang_text(status.errortext));
    out.color = theme_color(POPUP_TEXT_COLOR);
  }
  pair(STR_DWN_DOWNLOADSPEED, format_speed(status.downloadspeed));
  pair(STR_DWN_UPLOADSPEED, format_speed(status.uploadspeed));
  textout_skip(out);

  const std::u16string connected = lang_text(STR_DWN_SEEDS_F);
  pair(STR_DWN_SEEDS, format_text(connected, status.seedsconnected, status.seedstotal));
  pair(STR_DWN_PEERS, format_text(connected, status.peersconnected, status.peerstotal));
  pair(STR_DWN_WASTED, format_text(lang_text(STR_DWN_WASTED_F), format_size(status.wasted),
                                   format_size(status.wastedhashfailed)));
  return textout_size(out);
}

}  // namespace tarnel
