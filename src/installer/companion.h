// Installs a driver through the 64-bit companion program, which is carried as a resource.
#pragma once

#include <string>
#include <string_view>

#include "installer/install_system.h"
#include "platform/win32.h"

namespace tarnel {

using final_path_function = DWORD WINAPI(HANDLE file, LPWSTR buffer, DWORD capacity, DWORD flags);

// The path under which a 64-bit program finds the file that this one sees at `path`. Without
// `final_path`, which Windows lacks before Vista, the path as it stands.
std::u16string unredirected(const std::u16string& path, final_path_function* final_path);

install_result install_with_companion(std::u16string_view hwid, const std::u16string& inf,
                                      extraction_folder& scratch);

}  // namespace tarnel
