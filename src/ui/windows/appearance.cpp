#include "ui/windows/appearance.h"

#include <algorithm>
#include <utility>

#include "core/log.h"
#include "core/options.h"
#include "core/path.h"
#include "core/text.h"
#include "ui/layout/geometry.h"
#include "ui/shared/ui_state.h"
#include "ui/win32/handles.h"
#include "ui/win32/window.h"
#include "ui/windows/main_layout.h"
#include "ui/windows/update_dialog.h"

namespace tarnel {
namespace {

constexpr int NO_ENTRY = CB_ERR;

std::u16string languages_folder() {
  return join_path(options.data_dir, u"langs");
}

std::u16string themes_folder() {
  return join_path(options.data_dir, u"themes");
}

std::vector<vault_choice> list_languages(ui_state& ui) {
  const std::uint32_t locale = ui.live.lock()->matcher->state.locale;
  return lang_enum(languages_folder(), locale);
}

void fill(choice_list& list, std::vector<vault_choice> entries) {
  list.entries = std::move(entries);
  SendMessageW(list.combo, CB_RESETCONTENT, 0, 0);
  for (const vault_choice& entry : list.entries) {
    SendMessageW(list.combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(entry.name)));
  }
}

int find_entry(const choice_list& list, auto matches) {
  const auto found = std::ranges::find_if(list.entries, matches);
  return found == list.entries.end() ? NO_ENTRY : static_cast<int>(found - list.entries.begin());
}

int find_named(const choice_list& list, std::u16string_view name) {
  return find_entry(list,
                    [&](const vault_choice& entry) { return equals_nocase(entry.name, name); });
}

// The file that the built-in theme was made from, rather than a variant of it for large screens.
int find_built_in_theme(const choice_list& list) {
  const std::u16string name = theme_text(THEME_NAME);
  return find_entry(list, [&](const vault_choice& entry) {
    const std::u16string_view file = name_part(entry.path);
    return contains_nocase(file, name) && !contains_nocase(file, u"big");
  });
}

std::u16string path_of(const choice_list& list, int index) {
  return index == NO_ENTRY ? std::u16string() : list.entries[index].path;
}

void select_entry(const choice_list& list, int index) {
  SendMessageW(list.combo, CB_SETCURSEL, index, 0);
}

const vault_choice* selected_entry(const choice_list& list) {
  const LRESULT index = SendMessageW(list.combo, CB_GETCURSEL, 0, 0);
  return index >= 0 && index < std::ssize(list.entries) ? &list.entries[index] : nullptr;
}

void lang_refresh(const ui_state& ui) {
  redraw_all(ui);
  upd_setlang(ui);
  if (IsWindowVisible(ui.main)) nudge_cursor();
}

void theme_refresh(ui_state& ui) {
  // The combo boxes use the old font until they are given the new one.
  const skin old_look = std::exchange(ui.look, skin{});
  for (const HWND combo : {ui.themes.combo, ui.languages.combo}) {
    SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(ui.look.font()), FALSE);
  }
  if (!IsZoomed(ui.main) && !IsIconic(ui.main)) {
    const RECT place = screen_rect(ui.main);
    move_window(ui.main, rect_at({place.left, place.top}, theme_size(MAINWND_WX, MAINWND_WY)));
  }
  lay_out_main_window(ui);
}

unique_monitor watch(std::u16string_view folder, UINT message) {
  return monitor_start(folder, monitor_depth::subtree, [message](std::u16string_view name) {
    log_con("Change %ws\n", name);
    post_to_main_window(message);
  });
}

}  // namespace

void update_languages(ui_state& ui) {
  choice_list& list = ui.languages;
  fill(list, list_languages(ui));
  int index = find_named(list, options.lang.load());
  if (index == NO_ENTRY) index = static_cast<int>(list.entries.size()) - 1;  // the automatic one
  lang_set(path_of(list, index));
  select_entry(list, index);
  lang_refresh(ui);
}

void update_themes(ui_state& ui) {
  choice_list& list = ui.themes;
  fill(list, theme_enum(themes_folder()));
  const int index = find_named(list, options.theme.load());
  theme_set(path_of(list, index));
  select_entry(list, index == NO_ENTRY ? find_built_in_theme(list) : index);
  theme_refresh(ui);
}

void on_language_chosen(ui_state& ui) {
  const vault_choice* chosen = selected_entry(ui.languages);
  if (!chosen) return;
  options.lang.store(chosen->name);
  lang_set(chosen->path);
  lang_refresh(ui);
}

void on_theme_chosen(ui_state& ui) {
  const vault_choice* chosen = selected_entry(ui.themes);
  if (!chosen) return;
  // An open list would be left behind when the theme moves its combo box.
  SendMessageW(ui.themes.combo, CB_SHOWDROPDOWN, FALSE, 0);
  select_entry(ui.themes, static_cast<int>(chosen - ui.themes.entries.data()));
  options.theme.store(chosen->name);
  theme_set(chosen->path);
  theme_refresh(ui);
}

void apply_automatic_language(ui_state& ui) {
  const std::vector<vault_choice> languages = list_languages(ui);
  log_con("lang %d\n", languages.empty() ? 0 : languages.size() - 1);
  if (!languages.empty()) lang_set(languages.back().path);
}

void monitor_startlangsthemes(ui_state& ui) {
  ui.languages.folder_monitor = watch(languages_folder(), WM_UPDATELANG);
  ui.themes.folder_monitor = watch(themes_folder(), WM_UPDATETHEME);
}

void monitor_stoplangsthemes(ui_state& ui) {
  ui.languages.folder_monitor.reset();
  ui.themes.folder_monitor.reset();
}

}  // namespace tarnel
