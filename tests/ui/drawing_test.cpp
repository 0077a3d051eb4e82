/*
 * Draws into images in memory and checks the pixels, since there is no window to look at.
 * pixels_of reads an image back, and bounds_of and rows_of narrow the comparison to one colour or
 * a band of rows. The driver table is drawn by drawn_on_grey over a plain ground and compared with
 * headings drawn alone. The last test draws panels, list and popups under random themes and looks
 * only at what state the surface is left in.
 */
#include <gmock/gmock.h>

#include <climits>
#include <random>

#include "manager/handover.h"
#include "manager/selection.h"
#include "support/sample_bundle.h"
#include "ui/fixture.h"
#include "ui/painting/list_draw.h"
#include "ui/painting/panel_draw.h"
#include "ui/popups/popup_pages.h"

namespace tarnel {
namespace {

constexpr SIZE CLIENT{400, 300};
constexpr COLORREF GREY = 0x808080, WHITE = 0xFFFFFF;

using drawing = with_theme;

std::vector<std::uint32_t> pixels_of(const image& picture) {
  // GDI may hold drawing calls back in a batch; without the flush the pixels could be read before
  // the last ones are carried out.
  GdiFlush();
  std::vector<std::uint32_t> colors;
  for (const RGBQUAD& pixel : picture.pixels) {
    // Leaves out the alpha byte, so images are compared by colour alone, in the layout of a
    // COLORREF.
    colors.push_back(RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue));
  }
  return colors;
}

TEST_F(drawing, many_tiles_at_once_look_like_few_at_a_time) {
  const auto tile = image_create({3, 2});
  // Six pixels get the shades 40 to 240, which fit a byte and all differ, so a tile shifted by one
  // pixel shows.
  for (BYTE shade = 0; RGBQUAD & pixel : tile->pixels) pixel = {shade += 40, 1, 2, 255};
  // 55 by 45 pixels is no multiple of the 3 by 2 tile, so tiles are cut at an edge and the anchor
  // decides at which.
  constexpr RECT AREA{5, 7, 60, 52};

  for (const int anchor : {0, ANCHOR_RIGHT | ANCHOR_BOTTOM}) {
    const auto at_once = image_create({64, 64});
    const auto in_strips = image_create({64, 64});
    image_draw(at_once->dc.get(), *tile, AREA, anchor, FILL_HTILE | FILL_VTILE);
    for (int y = 0; y < 64; ++y) {
      // Lets one row through at a time and lasts for one turn of the loop, so 64 clipped drawings
      // together must equal the single one.
      const clipped strip{in_strips->dc.get(), {0, y, 64, y + 1}};
      image_draw(in_strips->dc.get(), *tile, AREA, anchor, FILL_HTILE | FILL_VTILE);
    }
    // A pixel inside the area has to be painted, or two blank images would pass as equal.
    EXPECT_NE(pixels_of(*at_once)[30 * 64 + 30], 0u);
    EXPECT_EQ(pixels_of(*at_once), pixels_of(*in_strips)) << "anchor " << anchor;
  }
}

TEST_F(drawing, boxes_without_anything_to_show_leave_the_surface_alone) {
  const auto surface = image_create({8, 8});
  const HDC dc = surface->dc.get();
  use_theme("POPUP_INSIDE_COLOR = 0xFF000000\nPOPUP_OUTLINE_WIDTH = 0");
  const skin look;
  testing::internal::CaptureStdout();
  // The popup's box is valid but has nothing visible in this theme, so just the two IDs outside
  // the range, -1 and BOX_COUNT, log an error.
  for (const int box : {-1, int{BOX_POPUP}, int{BOX_COUNT}}) {
    look.box_draw(dc, {0, 0, 8, 8}, static_cast<box_id>(box));
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "ERROR in box_draw(): invalid id=-1\nERROR in box_draw(): invalid id=83\n");
  EXPECT_THAT(pixels_of(*surface), testing::Each(0u));
}

// The smallest rectangle around every pixel of that colour.
RECT bounds_of(const image& picture, std::uint32_t color) {
  const std::vector<std::uint32_t> pixels = pixels_of(picture);
  // Starts inside out, so the first match sets all four sides. A pixel at (4, 6) gives {4, 6, 5,
  // 7}, right and bottom being exclusive. Without a match the rectangle stays inside out and
  // equals no real one.
  RECT found{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
  for (int y = 0; y < picture.size.cy; ++y) {
    for (int x = 0; x < picture.size.cx; ++x) {
      if (pixels[y * picture.size.cx + x] != color) continue;
      found = {std::min<LONG>(found.left, x), std::min<LONG>(found.top, y),
               std::max<LONG>(found.right, x + 1), std::max<LONG>(found.bottom, y + 1)};
    }
  }
  return found;
}

std::vector<std::uint32_t> rows_of(const image& picture, int top, int bottom) {
  const std::vector<std::uint32_t> pixels = pixels_of(picture);
  // The row `bottom` is not included.
  return {pixels.begin() + top * picture.size.cx, pixels.begin() + bottom * picture.size.cx};
}

// Grey, with the popup's font, and then whatever `draw` puts on it.
template <typename Draw>
std::unique_ptr<image> drawn_on_grey(const skin& look, Draw draw) {
  auto surface = image_create(CLIENT);
  const HDC dc = surface->dc.get();
  // Both selections end when the function returns, so the image is handed over without the skin's
  // font in it.
  const selected use_font{dc, look.font()};
  const selected use_brush{dc, GetStockObject(DC_BRUSH)};
  SetBkMode(dc, TRANSPARENT);  // as in a window's canvas
  SetDCBrushColor(dc, GREY);
  const RECT all = rect_at({}, CLIENT);
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  draw(dc);
  return surface;
}

// With the built-in theme's margins of 7 and lines of 12.
TEST_F(drawing, the_driver_table_puts_its_headings_and_highlight_in_their_places) {
  // One device with an installed driver of 2001 and two candidates, of 2012 and 2005, which puts
  // rows under both headings.
  sample_bundle bundle{{{.installed = sample_installed{.year = 2001}}},
                       {{}, {.folder = "old\\", .date = "01/01/2005"}}};
  manager list{bundle.matches, host};
  manager_handover(list, bundle.matches, {});
  const skin look;
  constexpr int HOVERED = RES_SLOTS + 1;  // the first row under the second heading
  // The second heading is three lines below the first, 7 + 3 * 12 = 43, and the hovered row one
  // line further, at 55.
  constexpr int FIRST_HEADING = 7, SECOND_HEADING = 43, HOVERED_ROW = 55, LINE = 12;

  // Serves for both scroll positions: the headings must stay at x = 10 while the table moves, and
  // nothing else may show in their rows.
  const auto headings_alone = drawn_on_grey(look, [](HDC dc) {
    const COLORREF color = theme_color(POPUP_TEXT_COLOR);
    draw_text(dc, {10, FIRST_HEADING}, color, lang_text(STR_HINT_INSTDRV));
    draw_text(dc, {10, SECOND_HEADING}, color, lang_text(STR_HINT_AVAILDRVS));
  });
  // Unscrolled, the white spans 8 to 392. Scrolled by -24 its left edge would be at -16, which the
  // image cuts to 0, and its right edge is at 368.
  for (const int xscroll : {0, -24}) {
    const auto popup = drawn_on_grey(look, [&](HDC dc) {
      popup_drvlist(dc, list, HOVERED, rect_at({50, 50}, CLIENT), xscroll);
    });
    for (const int heading : {FIRST_HEADING, SECOND_HEADING}) {
      EXPECT_EQ(rows_of(*popup, heading, heading + LINE),
                rows_of(*headings_alone, heading, heading + LINE))
          << "the heading at " << heading << ", scrolled by " << xscroll;
    }
    // White inside a frame of one pixel, from the table's edge to the right margin.
    EXPECT_EQ(bounds_of(*popup, WHITE), (RECT{std::max(7 + xscroll + 1, 0), HOVERED_ROW + 1,
                                              CLIENT.cx - 7 + xscroll - 1, HOVERED_ROW + LINE - 1}))
        << "scrolled by " << xscroll;
  }
}

// Gives about a quarter of the theme's keys a number from the extremes. The generator is passed by
// reference, so each round goes on in its sequence and gets another theme.
std::string hostile_theme(std::mt19937& random) {
  constexpr int NUMBERS[] = {0, 1, -1, 3, 31, 200, 32767, -32768, INT_MAX, INT_MIN};
  std::string lines;
  for (const std::string_view key : THEME_KEYS) {
    if (random() % 4 != 0) continue;
    lines += format_text("%s = %d\n", key, NUMBERS[random() % std::size(NUMBERS)]);
  }
  return lines;
}

// It fails by crashing or hanging, or by leaving the surface clipped for the next frame.
TEST_F(drawing, survives_any_mix_of_numbers_in_a_theme) {
  // The second device has no installed driver and an ID that no driver offers, so rows without a
  // match are drawn too.
  sample_bundle bundle{{{.installed = sample_installed{.year = 2001}}, {.hwids = {u"NONE"}}},
                       {{}, {.folder = "old\\", .date = "01/01/2005"}}};
  manager list{bundle.matches, host};
  list.width = CLIENT.cx;
  list.height = CLIENT.cy;
  options.expertmode = true;
  options.log_verbose.store(0);
  // One surface serves all rounds, so clipping that is left behind would carry over.
  const auto surface = image_create(CLIENT);
  // A tile of one pixel needs the most copies to fill an area, which is where a slow fill would
  // show as a hang.
  const auto speck = image_create({1, 1});
  const HDC dc = surface->dc.get();
  class_icons icons;

  // Seeded with the default, so each run goes through the same 60 themes and a failure can be
  // repeated.
  std::mt19937 random;
  for (int round = 0; round < 60; ++round) {
    use_theme(hostile_theme(random));
    // Made after the theme is set, and anew in each round, so that it belongs to the current
    // numbers.
    const skin look;
    int scroll = 0;
    manager_handover(list, bundle.matches, {});
    manager_expand(list, RES_SLOTS + 1);
    // The time is counted from the animation's start instead of read from a clock, which keeps the
    // rounds repeatable.
    manager_animate(list, list.anim_start + 1000, scroll);

    panels_draw(dc, look, list, CLIENT, {20, 20});
    manager_draw(dc, look, icons, compose_list(list, 0, manager_hitscan(list, 90, 60, 0), 0),
                 CLIENT);
    const box_style style = style_of(BOX_MAINWND);
    image_draw(dc, *speck, rect_at({}, theme_size(MAINWND_WX, MAINWND_WY)), style.bitmap_anchor,
               style.bitmap_fill);
    const selected use_font{dc, look.font()};
    popup_hint(dc, STR_HINT_DRIVER);
    popup_about(dc);
    popup_download(dc);
    popup_sysinfo(dc, bundle.machine);
    // Begins behind the reserved slots, where the devices' items are.
    for (int index = RES_SLOTS; index < std::ssize(list.items); ++index) {
      popup_drvcmp(dc, list, index, rect_at({}, CLIENT));
      popup_drvlist(dc, list, index, rect_at({}, CLIENT), 0);
    }

    RECT clip{};
    // Gives the bounds of what can be drawn on, which is the whole image once no clipping remains.
    GetClipBox(dc, &clip);
    ASSERT_EQ(clip, rect_at({}, CLIENT));
  }
}

}  // namespace
}  // namespace tarnel
