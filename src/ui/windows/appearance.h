// The lists of languages and themes, and what follows when one of them is applied.
#pragma once

namespace tarnel {

struct ui_state;

// Each reads its folder again and applies the entry that the options name.
void update_languages(ui_state& ui);
void update_themes(ui_state& ui);

// Each applies the entry that its combo box shows, and keeps that in the options.
void on_language_chosen(ui_state& ui);
void on_theme_chosen(ui_state& ui);

// For what is asked before there is a window.
void apply_automatic_language(ui_state& ui);

// From now on a change in either folder posts WM_UPDATELANG or WM_UPDATETHEME.
void monitor_startlangsthemes(ui_state& ui);
void monitor_stoplangsthemes(ui_state& ui);

}  // namespace tarnel
