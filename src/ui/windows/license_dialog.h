// The licence agreement, and the command-line help that borrows its dialog.
#pragma once

namespace tarnel {

// True when the user accepts it.
bool ask_for_license();

void show_help();

}  // namespace tarnel
