// The dialog in which the user chooses what the update client downloads.
#pragma once

namespace tarnel {

struct ui_state;

// Modal: returns when the dialog has been closed.
void show_update_dialog(ui_state& ui);

// Gives an open dialog the texts of the language in use.
void upd_setlang(const ui_state& ui);

}  // namespace tarnel
