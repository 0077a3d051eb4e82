// What a theme can draw: boxes (a filled and outlined rectangle with a picture) and icons, and the
// theme rows that describe each of them.
#pragma once

#include <array>
#include <cstdint>

#include "vault/theme.h"

namespace tarnel {

// Each box with the first of its seven keys. A PAIR is a box and its hovered twin, which has "_H"
// behind both names.
// clang-format off
#define TARNEL_BOXES(BOX, PAIR)                                                                    \
  BOX(MAINWND, MAINWND_INSIDE_COLOR)                                                               \
  BOX(POPUP, POPUP_INSIDE_COLOR)                                                                   \
  BOX(PROGRESS, PROGR_INSIDE_COLOR)                                                                \
  PAIR(PANEL, PANEL_INSIDE_COLOR)                                                                  \
  PAIR(PANEL1, PANEL1_INSIDE_COLOR)                                                                \
  PAIR(PANEL2, PANEL2_INSIDE_COLOR)                                                                \
  PAIR(PANEL3, PANEL3_INSIDE_COLOR)                                                                \
  PAIR(PANEL4, PANEL4_INSIDE_COLOR)                                                                \
  PAIR(PANEL5, PANEL5_INSIDE_COLOR)                                                                \
  PAIR(PANEL6, PANEL6_INSIDE_COLOR)                                                                \
  PAIR(PANEL7, PANEL7_INSIDE_COLOR)                                                                \
  PAIR(PANEL8, PANEL8_INSIDE_COLOR)                                                                \
  PAIR(PANEL9, PANEL9_INSIDE_COLOR)                                                                \
  PAIR(PANEL10, PANEL10_INSIDE_COLOR)                                                              \
  PAIR(PANEL11, PANEL11_INSIDE_COLOR)                                                              \
  PAIR(PANEL12, PANEL12_INSIDE_COLOR)                                                              \
  PAIR(PANEL13, PANEL13_INSIDE_COLOR)                                                              \
  PAIR(BUTTON, BUTTON_INSIDE_COLOR)                                                                \
  BOX(DRVLIST, DRVLIST_INSIDE_COLOR)                                                               \
  PAIR(DRVITEM, DRVITEM_INSIDE_COLOR)                                                              \
  PAIR(DRVITEM_BN, DRVITEM_INSIDE_COLOR_BN)  /* better score, newer date */                        \
  PAIR(DRVITEM_SN, DRVITEM_INSIDE_COLOR_SN)  /* same score, newer date */                          \
  PAIR(DRVITEM_WN, DRVITEM_INSIDE_COLOR_WN)  /* worse score, newer date */                         \
  PAIR(DRVITEM_BC, DRVITEM_INSIDE_COLOR_BC)  /* better score, same date */                         \
  PAIR(DRVITEM_SC, DRVITEM_INSIDE_COLOR_SC)  /* same score, same date */                           \
  PAIR(DRVITEM_WC, DRVITEM_INSIDE_COLOR_WC)  /* worse score, same date */                          \
  PAIR(DRVITEM_BO, DRVITEM_INSIDE_COLOR_BO)  /* better score, older date */                        \
  PAIR(DRVITEM_SO, DRVITEM_INSIDE_COLOR_SO)  /* same score, older date */                          \
  PAIR(DRVITEM_WO, DRVITEM_INSIDE_COLOR_WO)  /* worse score, older date; also a weak candidate */  \
  PAIR(DRVITEM_MS, DRVITEM_INSIDE_COLOR_MS)  /* for a device that needs a driver */                \
  PAIR(DRVITEM_IN, DRVITEM_INSIDE_COLOR_IN)  /* invalid */                                         \
  PAIR(DRVITEM_DP, DRVITEM_INSIDE_COLOR_DP)  /* duplicate */                                       \
  PAIR(DRVITEM_NM, DRVITEM_INSIDE_COLOR_NM)  /* no candidate: the device needs a driver */         \
  PAIR(DRVITEM_NU, DRVITEM_INSIDE_COLOR_NU)  /* no candidate: unknown driver */                    \
  PAIR(DRVITEM_NS, DRVITEM_INSIDE_COLOR_NS)  /* no candidate: standard driver */                   \
  PAIR(DRVITEM_VR, DRVITEM_INSIDE_COLOR_VR)  /* virus warning */                                   \
  PAIR(DRVITEM_IF, DRVITEM_INSIDE_COLOR_IF)  /* notice */                                          \
  PAIR(DRVITEM_D0, DRVITEM_INSIDE_COLOR_D0)  /* working */                                         \
  PAIR(DRVITEM_D1, DRVITEM_INSIDE_COLOR_D1)  /* done */                                            \
  PAIR(DRVITEM_D2, DRVITEM_INSIDE_COLOR_D2)  /* done, restart needed */                            \
  PAIR(DRVITEM_DE, DRVITEM_INSIDE_COLOR_DE)  /* failed or stopped */                               \
  BOX(PROGRESS_S, PROGR_S_INSIDE_COLOR)                                                            \
  PAIR(DRVITEM_IU, DRVITEM_INSIDE_COLOR_IU)  /* update notice above a list of devices */           \
  PAIR(DRVITEM_PN, DRVITEM_INSIDE_COLOR_PN)  /* pack name */
// clang-format on

#define TARNEL_BOX(name, key) BOX_##name,
#define TARNEL_PAIR(name, key) BOX_##name, BOX_##name##_H,
enum box_id : int { TARNEL_BOXES(TARNEL_BOX, TARNEL_PAIR) BOX_COUNT };
#undef TARNEL_PAIR
#undef TARNEL_BOX

// The row of each box's first key.
#define TARNEL_BOX(name, key) key,
#define TARNEL_PAIR(name, key) key, key##_H,
inline constexpr std::array<theme_key, BOX_COUNT> box_themeindex{
    TARNEL_BOXES(TARNEL_BOX, TARNEL_PAIR)};
#undef TARNEL_PAIR
#undef TARNEL_BOX

#undef TARNEL_BOXES

constexpr box_id hovered(box_id box) {
  return static_cast<box_id>(box + 1);
}

// The key that is to `box` what `item_key` is to BOX_DRVITEM:
// box_key(BOX_POPUP, DRVITEM_OUTLINE_WIDTH) is POPUP_OUTLINE_WIDTH.
constexpr theme_key box_key(box_id box, theme_key item_key) {
  const int offset = item_key - DRVITEM_INSIDE_COLOR;
  return static_cast<theme_key>(box_themeindex[box] + offset);
}

struct box_style {
  std::uint32_t inside_color;  // 0xBBGGRR, or anything from NO_FILL up
  std::uint32_t outline_color;
  int outline_width;
  int outline_round;
  theme_key bitmap_filename;  // the row, so that painting copies no text
  int bitmap_anchor;          // ANCHOR_ bits
  int bitmap_fill;            // FILL_ bits
};

inline constexpr std::uint32_t NO_FILL = 0x1000000;

// Centring wins over an edge; no bit at all is the top left corner.
inline constexpr int ANCHOR_RIGHT = 1;
inline constexpr int ANCHOR_BOTTOM = 2;
inline constexpr int ANCHOR_HCENTER = 4;
inline constexpr int ANCHOR_VCENTER = 8;

inline constexpr int FILL_HTILE = 1;
inline constexpr int FILL_VTILE = 2;
inline constexpr int FILL_HSTRETCH = 4;
inline constexpr int FILL_VSTRETCH = 8;
inline constexpr int FILL_ASPECT = 16;

inline std::uint32_t theme_color(theme_key key) {
  return static_cast<std::uint32_t>(theme_number(key));
}

// How the theme in use draws a box.
inline box_style style_of(box_id box) {
  return {.inside_color = theme_color(box_key(box, DRVITEM_INSIDE_COLOR)),
          .outline_color = theme_color(box_key(box, DRVITEM_OUTLINE_COLOR)),
          .outline_width = theme_number(box_key(box, DRVITEM_OUTLINE_WIDTH)),
          .outline_round = theme_number(box_key(box, DRVITEM_OUTLINE_ROUND)),
          .bitmap_filename = box_key(box, DRVITEM_BITMAP_FILENAME),
          .bitmap_anchor = theme_number(box_key(box, DRVITEM_BITMAP_ANCHOR)),
          .bitmap_fill = theme_number(box_key(box, DRVITEM_BITMAP_FILL))};
}

// The colours of an item's two lines.
struct item_colors {
  std::uint32_t text1;
  std::uint32_t text2;
};

// `box` is one of the BOX_DRVITEM boxes and not a hovered twin, which has no colours of its own.
inline item_colors text_colors_of(box_id box) {
  return {theme_color(box_key(box, DRVITEM_TEXT1_COLOR)),
          theme_color(box_key(box, DRVITEM_TEXT2_COLOR))};
}

// The program counts its panels from 0; a theme counts them from 1.
inline constexpr int PANEL_COUNT = 13;

constexpr box_id panel_box(int panel) {
  return static_cast<box_id>(BOX_PANEL1 + panel * (BOX_PANEL2 - BOX_PANEL1));
}

// The key that is to `panel` what `common_key` is to all panels: panel_key(2, PANEL_WX) is
// PANEL3_WX.
constexpr theme_key panel_key(int panel, theme_key common_key) {
  return static_cast<theme_key>(common_key + (panel + 1) * (PANEL1_OFSX - PANEL_OFSX));
}

enum icon_id : int {
  ICON_EXPAND_UP,
  ICON_EXPAND_UP_H,
  ICON_EXPAND_DOWN,
  ICON_EXPAND_DOWN_H,
  ICON_UNCHECKED,
  ICON_UNCHECKED_H,
  ICON_CHECKED,
  ICON_CHECKED_H,
  ICON_COUNT
};

// The row that names each icon's picture.
inline constexpr std::array<theme_key, ICON_COUNT> icon_themeindex{
    ITEM_EXPAND_UP,        ITEM_EXPAND_UP_H,        ITEM_EXPAND_DOWN,
    ITEM_EXPAND_DOWN_H,    BUTTON_BITMAP_UNCHECKED, BUTTON_BITMAP_UNCHECKED_H,
    BUTTON_BITMAP_CHECKED, BUTTON_BITMAP_CHECKED_H};

constexpr icon_id hovered(icon_id icon) {
  return static_cast<icon_id>(icon + 1);
}

static_assert(BOX_BUTTON == 31 && BOX_DRVITEM == 34 && BOX_DRVITEM_VR == 66);
static_assert(BOX_PROGRESS_S == 78 && BOX_COUNT == 83);
static_assert(box_themeindex[BOX_DRVITEM_BN_H] == 533 && box_themeindex[BOX_DRVITEM_PN] == 446);
static_assert(box_key(BOX_DRVITEM_NS, DRVITEM_TEXT2_COLOR) == DRVITEM_TEXT2_COLOR_NS);
static_assert(panel_box(PANEL_COUNT - 1) == BOX_PANEL13);
static_assert(panel_key(PANEL_COUNT - 1, PANEL_WY) == PANEL13_WY);
static_assert(icon_themeindex[ICON_EXPAND_UP] == 378 && icon_themeindex[ICON_CHECKED] == 331);

}  // namespace tarnel
