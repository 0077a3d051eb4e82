// Carries out what the user orders through a panel, a key, a menu or a drop.
#pragma once

#include <string>

namespace tarnel {

struct ui_state;

// `id` is a command_id, or lies in the range that follows one. Any other is ignored.
void run_ui_command(ui_state& ui, int id);

// Each asks for a fresh list. The empty folder returns to the usual driver packs.
void use_driver_folder(std::u16string folder);
void use_snapshot(const ui_state& ui, std::u16string path);
void close_snapshot(const ui_state& ui);

// Goes on from no pack names to names within the items, to names above them, and back.
void cycle_pack_names(ui_state& ui);
void show_test_list(ui_state& ui);

}  // namespace tarnel
