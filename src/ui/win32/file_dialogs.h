// Windows' dialogs for choosing a file or a folder. Each gives nothing when it is cancelled.
#pragma once

#include <optional>
#include <string>

#include "platform/win32.h"

namespace tarnel {

// A path that the shell gave, or nothing when Windows would open another file or folder for it.
std::optional<std::u16string> exact_path(std::u16string path);

std::optional<std::u16string> choose_snapshot(HWND owner, const std::u16string& proposed);

std::optional<std::u16string> choose_folder(HWND owner, const std::u16string& prompt);

}  // namespace tarnel
