// Windows' dialogs for choosing a file or a folder. Each gives nothing when it is cancelled.
#pragma once

#include <optional>
#include <string>

#include "platform/win32.h"

namespace tarnel {

std::optional<std::u16string> choose_snapshot(HWND owner, const std::u16string& proposed);

std::optional<std::u16string> choose_folder(HWND owner, const std::u16string& prompt);

}  // namespace tarnel
