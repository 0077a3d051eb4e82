// The keys of a theme file. A key's place in this list is its row in the theme vault.
#pragma once

#include <array>
#include <string_view>

namespace tarnel {

// clang-format off
#define TARNEL_BOX_KEYS(KEY, head, tail)                                                           \
  KEY(head##_INSIDE_COLOR##tail) KEY(head##_OUTLINE_COLOR##tail) KEY(head##_OUTLINE_WIDTH##tail)   \
  KEY(head##_OUTLINE_ROUND##tail) KEY(head##_BITMAP_FILENAME##tail)                                \
  KEY(head##_BITMAP_ANCHOR##tail) KEY(head##_BITMAP_FILL##tail)

#define TARNEL_PLACE_KEYS(KEY, head)                                                               \
  KEY(head##_OFSX) KEY(head##_OFSY) KEY(head##_WX) KEY(head##_WY)

#define TARNEL_PANEL_KEYS(KEY, head)                                                               \
  TARNEL_PLACE_KEYS(KEY, head) TARNEL_BOX_KEYS(KEY, head, ) TARNEL_BOX_KEYS(KEY, head, _H)

#define TARNEL_ITEM_KEYS(KEY, tail)                                                                \
  TARNEL_BOX_KEYS(KEY, DRVITEM, tail) TARNEL_BOX_KEYS(KEY, DRVITEM, tail##_H)                      \
  KEY(DRVITEM_TEXT1_COLOR##tail) KEY(DRVITEM_TEXT2_COLOR##tail)

#define TARNEL_THEME_KEYS(KEY, CODE)                                                               \
  KEY(THEME_NAME)                                                                                  \
  /* Names for the anchor and fill codes of a picture */                                           \
  CODE(top_left) CODE(top_right) CODE(bottom_left) CODE(bottom_right) CODE(center_top)             \
  CODE(center_bottom) CODE(center_left) CODE(center_right) CODE(center)                            \
  CODE(none) CODE(htile) CODE(vtile) CODE(htile_vtile) CODE(hstr_vstr) CODE(hstr) CODE(vstr)       \
  CODE(htile_vstr) CODE(vtile_hstr) CODE(hstra) CODE(vstra) CODE(htile_vstra) CODE(vtile_hstra)    \
  /* Main window */                                                                                \
  KEY(FONT_NAME) KEY(FONT_SIZE) KEY(MAINWND_TRANSPARENCY) KEY(MAINWND_TEXT_COLOR)                  \
  KEY(MAINWND_WX) KEY(MAINWND_WY) KEY(MAINWND_MINX) KEY(MAINWND_MINY)                              \
  TARNEL_BOX_KEYS(KEY, MAINWND, )                                                                  \
  /* Popup */                                                                                      \
  KEY(POPUP_TRANSPARENCY) KEY(POPUP_TEXT_COLOR) TARNEL_PLACE_KEYS(KEY, POPUP)                      \
  TARNEL_BOX_KEYS(KEY, POPUP, )                                                                    \
  KEY(POPUP_HWID_COLOR) KEY(POPUP_CMP_BETTER_COLOR) KEY(POPUP_CMP_INVALID_COLOR)                   \
  KEY(POPUP_LST_BETTER_COLOR) KEY(POPUP_LST_WORSE_COLOR) KEY(POPUP_LST_INVALID_COLOR)              \
  /* Progress bars */                                                                              \
  TARNEL_BOX_KEYS(KEY, PROGR, ) TARNEL_BOX_KEYS(KEY, PROGR_S, )                                    \
  /* Panels */                                                                                     \
  KEY(PANEL_LIST_OFSX) TARNEL_PANEL_KEYS(KEY, PANEL)                                               \
  TARNEL_PANEL_KEYS(KEY, PANEL1) TARNEL_PANEL_KEYS(KEY, PANEL2) TARNEL_PANEL_KEYS(KEY, PANEL3)     \
  TARNEL_PANEL_KEYS(KEY, PANEL4) TARNEL_PANEL_KEYS(KEY, PANEL5) TARNEL_PANEL_KEYS(KEY, PANEL6)     \
  TARNEL_PANEL_KEYS(KEY, PANEL7) TARNEL_PANEL_KEYS(KEY, PANEL8) TARNEL_PANEL_KEYS(KEY, PANEL9)     \
  TARNEL_PANEL_KEYS(KEY, PANEL10) TARNEL_PANEL_KEYS(KEY, PANEL11) TARNEL_PANEL_KEYS(KEY, PANEL12)  \
  TARNEL_PANEL_KEYS(KEY, PANEL13)                                                                  \
  /* Rows of a panel */                                                                            \
  KEY(PNLITEM_OFSX) KEY(PNLITEM_OFSY) KEY(PNLITEM_WY)                                              \
  KEY(CHKBOX_TEXT_OFSX) KEY(CHKBOX_TEXT_COLOR) KEY(CHKBOX_TEXT_COLOR_H) KEY(CHKBOX_SIZE)           \
  KEY(BUTTON_BITMAP_CHECKED) KEY(BUTTON_BITMAP_CHECKED_H)                                          \
  KEY(BUTTON_BITMAP_UNCHECKED) KEY(BUTTON_BITMAP_UNCHECKED_H)                                      \
  TARNEL_BOX_KEYS(KEY, BUTTON, ) TARNEL_BOX_KEYS(KEY, BUTTON, _H)                                  \
  /* Driver list */                                                                                \
  TARNEL_PLACE_KEYS(KEY, DRVLIST) TARNEL_BOX_KEYS(KEY, DRVLIST, )                                  \
  KEY(DRVITEM_WX) KEY(DRVITEM_WY) KEY(DRVITEM_OFSX) KEY(DRVITEM_OFSY)                              \
  KEY(DRVITEM_LINE_INTEND) KEY(DRVITEM_LINE_COLOR) KEY(DRVITEM_LINE_WIDTH)                         \
  KEY(DRVITEM_DIST_Y0) KEY(DRVITEM_DIST_Y1)                                                        \
  KEY(ITEM_CHECKBOX_OFS_X) KEY(ITEM_CHECKBOX_OFS_Y) KEY(ITEM_CHECKBOX_SIZE)                        \
  KEY(ITEM_ICON_OFS_X) KEY(ITEM_ICON_OFS_Y) KEY(ITEM_ICON_SIZE)                                    \
  KEY(ITEM_TEXT_OFS_X) KEY(ITEM_TEXT_OFS_Y) KEY(ITEM_TEXT_DIST_Y)                                  \
  KEY(ITEM_EXPAND_UP) KEY(ITEM_EXPAND_UP_H) KEY(ITEM_EXPAND_DOWN) KEY(ITEM_EXPAND_DOWN_H)          \
  /* Styles of an item */                                                                          \
  TARNEL_ITEM_KEYS(KEY, )                                                                          \
  TARNEL_ITEM_KEYS(KEY, _IF) TARNEL_ITEM_KEYS(KEY, _IU) TARNEL_ITEM_KEYS(KEY, _VR)                 \
  TARNEL_ITEM_KEYS(KEY, _PN) TARNEL_ITEM_KEYS(KEY, _D0) TARNEL_ITEM_KEYS(KEY, _D1)                 \
  TARNEL_ITEM_KEYS(KEY, _D2) TARNEL_ITEM_KEYS(KEY, _DE)                                            \
  TARNEL_ITEM_KEYS(KEY, _BN) TARNEL_ITEM_KEYS(KEY, _SN) TARNEL_ITEM_KEYS(KEY, _WN)                 \
  TARNEL_ITEM_KEYS(KEY, _BC) TARNEL_ITEM_KEYS(KEY, _SC) TARNEL_ITEM_KEYS(KEY, _WC)                 \
  TARNEL_ITEM_KEYS(KEY, _BO) TARNEL_ITEM_KEYS(KEY, _SO) TARNEL_ITEM_KEYS(KEY, _WO)                 \
  TARNEL_ITEM_KEYS(KEY, _MS) TARNEL_ITEM_KEYS(KEY, _IN) TARNEL_ITEM_KEYS(KEY, _DP)                 \
  TARNEL_ITEM_KEYS(KEY, _NM) TARNEL_ITEM_KEYS(KEY, _NU) TARNEL_ITEM_KEYS(KEY, _NS)
// clang-format on

// The codes have everyday words for names, so their enumerators get a prefix: THEME_CODE_center.
#define TARNEL_ENUMERATOR(key) key,
#define TARNEL_CODE_ENUMERATOR(key) THEME_CODE_##key,
enum theme_key : int {
  TARNEL_THEME_KEYS(TARNEL_ENUMERATOR, TARNEL_CODE_ENUMERATOR) THEME_KEY_COUNT
};
#undef TARNEL_CODE_ENUMERATOR
#undef TARNEL_ENUMERATOR

#define TARNEL_NAME(key) #key,
inline constexpr std::array<std::string_view, THEME_KEY_COUNT> THEME_KEYS{
    TARNEL_THEME_KEYS(TARNEL_NAME, TARNEL_NAME)};
#undef TARNEL_NAME

#undef TARNEL_THEME_KEYS
#undef TARNEL_ITEM_KEYS
#undef TARNEL_PANEL_KEYS
#undef TARNEL_PLACE_KEYS
#undef TARNEL_BOX_KEYS

// Fixed by the theme files, whose references resolve in this row order: a new key goes last.
static_assert(FONT_NAME == 23 && POPUP_HWID_COLOR == 51 && PANEL_LIST_OFSX == 71);
static_assert(PANEL1_OFSX == 90 && PANEL13_BITMAP_FILL_H == 323 && DRVITEM_WX == 360);
static_assert(DRVITEM_INSIDE_COLOR_IF == 398 && DRVITEM_TEXT2_COLOR_NS == 765);
static_assert(THEME_KEY_COUNT == 766);

}  // namespace tarnel
