#include "ui/layout/geometry.h"

#include <gmock/gmock.h>

#include "ui/fixture.h"
#include "ui/layout/panels.h"
#include "ui/layout/tiles.h"

namespace tarnel {
namespace {

using spans = std::vector<tile_span>;

constexpr SIZE CLIENT{870, 650};
constexpr RECT EVERYWHERE{-1000, -1000, 1000, 1000};

TEST(tiles, follow_anchor_and_fill) {
  const struct {
    const char* what;
    SIZE picture;
    RECT area;
    int anchor, fill;
    spans columns, rows;
  } cases[] = {
      {"centred",
       {20, 10},
       {100, 50, 300, 150},
       ANCHOR_HCENTER | ANCHOR_VCENTER,
       0,
       {{190, 20, 20}},
       {{95, 10, 10}}},
      {"the last tile is cut",
       {16, 16},
       {0, 0, 40, 50},
       0,
       FILL_HTILE,
       {{0, 16, 16}, {16, 16, 16}, {32, 8, 8}},
       {{0, 16, 16}}},
      {"tiled from the far corner",
       {16, 16},
       {0, 0, 20, 50},
       ANCHOR_RIGHT | ANCHOR_BOTTOM,
       FILL_HTILE,
       {{4, 16, 16}, {-12, 16, 16}},
       {{34, 16, 16}}},
      {"aspect kept",
       {100, 50},
       {0, 0, 200, 120},
       0,
       FILL_HSTRETCH | FILL_ASPECT,
       {{0, 200, 100}},
       {{0, 100, 50}}},
      {"a stretched tile is cut to scale",
       {100, 50},
       {0, 0, 200, 60},
       0,
       FILL_HSTRETCH | FILL_ASPECT,
       {{0, 200, 100}},
       {{0, 60, 30}}},
      {"a tile without height",
       {1000, 1},
       {0, 0, 10, 10},
       0,
       FILL_HSTRETCH | FILL_ASPECT | FILL_VTILE,
       {},
       {}},
      {"an area inside out", {16, 16}, {40, 0, 0, 50}, 0, FILL_HTILE, {}, {}},
  };
  for (const auto& each : cases) {
    const tile_grid grid = lay_tiles(each.picture, each.area, each.anchor, each.fill, EVERYWHERE);
    EXPECT_EQ(grid.columns, each.columns) << each.what;
    EXPECT_EQ(grid.rows, each.rows) << each.what;
  }
}

TEST(tiles, out_of_sight_are_left_out) {
  const tile_grid grid =
      lay_tiles({10, 10}, {0, 0, 30000, 30000}, 0, FILL_HTILE | FILL_VTILE, {15, 20, 30, 30});
  EXPECT_EQ(grid.columns, (spans{{10, 10, 10}, {20, 10, 10}}));
  EXPECT_EQ(grid.rows, (spans{{20, 10, 10}}));
}

TEST(popup_place, stays_on_the_pointers_monitor) {
  constexpr RECT PRIMARY{0, 0, 1000, 800};
  constexpr RECT LEFT_OF_PRIMARY{-1000, 0, 0, 800};
  constexpr SIZE SIZE{200, 100};
  EXPECT_EQ(popup_place({300, 300}, SIZE, PRIMARY), rect_at({310, 320}, SIZE));
  EXPECT_EQ(popup_place({0, 0}, SIZE, PRIMARY), rect_at({15, 25}, SIZE));
  EXPECT_EQ(popup_place({990, 790}, SIZE, PRIMARY), (RECT{795, 680, 995, 780}));
  EXPECT_EQ(popup_place({-700, 300}, SIZE, LEFT_OF_PRIMARY), rect_at({-690, 320}, SIZE));
}

TEST(main_window_size, keeps_the_minimum_and_fits_a_small_screen) {
  constexpr SIZE MINIMUM{480, 275};
  constexpr RECT TINY{500, 500, 600, 600};
  EXPECT_EQ(keep_minimum_size(TINY, WMSZ_BOTTOMRIGHT, MINIMUM), (RECT{500, 500, 980, 775}));
  EXPECT_EQ(keep_minimum_size(TINY, WMSZ_TOPLEFT, MINIMUM), (RECT{120, 325, 600, 600}));

  constexpr RECT THEMED{0, 0, 880, 675};
  constexpr RECT SMALL_SCREEN{0, 0, 800, 600};
  EXPECT_EQ(fit_to_work_area(THEMED, size_of(THEMED), SMALL_SCREEN), (RECT{10, 10, 790, 590}));
  EXPECT_EQ(fit_to_work_area(TINY, size_of(THEMED), SMALL_SCREEN), TINY);
}

using panels = with_theme;

TEST_F(panels, are_hit_row_by_row) {
  const auto at = [](LONG x, LONG y) { return panels_hitscan({x, y}, CLIENT); };
  EXPECT_EQ(at(14, 13), (panel_hit{PANEL_SYSINFO, 0}));
  EXPECT_EQ(at(141, 63), (panel_hit{PANEL_SYSINFO, 2}));
  for (const POINT margin : {POINT{13, 13}, POINT{14, 12}, POINT{142, 13}, POINT{14, 64}}) {
    EXPECT_FALSE(at(margin.x, margin.y)) << margin.x << ',' << margin.y;
  }
  EXPECT_EQ(at(50, 100), (panel_hit{PANEL_SELECT_ALL, 0})) << "through the frame around it";
  EXPECT_EQ(at(50, CLIENT.cy - 20), (panel_hit{PANEL_REVISION, 0}));
  EXPECT_FALSE(at(CLIENT.cx - 200, 35)) << "the theme hides the options";

  EXPECT_FALSE(at(50, 375));
  options.expertmode = true;
  EXPECT_EQ(at(50, 375), (panel_hit{PANEL_FILTERS_FOUND, 2}));
}

// So a panel that gains a row, such as a filter's, needs the ones below it moved down.
TEST_F(panels, of_the_built_in_theme_stand_apart) {
  options.expertmode = true;
  for (int first = 0; first < PANEL_COUNT; ++first) {
    for (int second = first + 1; second < PANEL_COUNT; ++second) {
      const auto one = static_cast<panel_id>(first), other = static_cast<panel_id>(second);
      if (!panel_is_shown(one) || !panel_is_shown(other)) continue;
      // The three buttons are drawn on the install frame, edge to edge.
      if (panel_is_button(other) && (one == PANEL_INSTALL_FRAME || panel_is_button(one))) continue;
      RECT common;
      const RECT frames[] = {panel_frame(one, CLIENT), panel_frame(other, CLIENT)};
      EXPECT_FALSE(IntersectRect(&common, &frames[0], &frames[1])) << first << " and " << second;
    }
  }
}

TEST_F(panels, count_negative_values_from_the_far_edge) {
  use_theme("PANEL12_WY = 20\nPANEL1_WX = -30");
  EXPECT_EQ(panel_frame(PANEL_OPTIONS, CLIENT), (RECT{620, 10, 820, 76}));
  EXPECT_EQ(panel_frame(PANEL_SYSINFO, CLIENT).right, 840);
  EXPECT_EQ(list_place(CLIENT), (RECT{155, 0, 869, 649}));
}

TEST_F(panels, put_the_combo_boxes_below_or_beside_their_labels) {
  EXPECT_EQ(combo_place(STR_THEME, CLIENT), rect_at({14, 195}, {127, 380}));
  use_theme("PANEL_LIST_OFSX = 50");
  EXPECT_EQ(combo_place(STR_THEME, CLIENT), rect_at({64, 165}, {77, 380}));
  EXPECT_EQ(panel_rows(PANEL_APPEARANCE)[2].action, ID_EXPERT);
}

}  // namespace
}  // namespace tarnel
