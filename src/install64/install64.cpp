// install64.exe <hardware ID> <.inf path>: installs a driver on behalf of the 32-bit program, which
// 64-bit Windows does not allow to do so itself.

#include <windows.h>

#include <newdev.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "install64/exit_code.h"
#include "platform/system_functions.h"

namespace tarnel {
namespace {

constexpr int ARGUMENT_COUNT = 3;
constexpr DWORD MAX_MESSAGE = 4000;

using update_driver = decltype(UpdateDriverForPlugAndPlayDevicesW);

// This program stands alone, without the platform library and its look-up, so it reads the entry
// itself.
constexpr system_function_entry UPDATE_DRIVER =
    entry_of(system_function::UpdateDriverForPlugAndPlayDevicesW);
constexpr const char16_t* LIBRARY = library_file(UPDATE_DRIVER.library);

// By its full path, since this program's own folder would be searched first.
update_driver* load_update_driver() {
  wchar_t path[MAX_PATH + 1 + std::char_traits<char16_t>::length(LIBRARY) + 1] = {};
  if (!GetSystemDirectoryW(path, MAX_PATH)) return nullptr;
  std::wcscat(std::wcscat(path, L"\\"), reinterpret_cast<const wchar_t*>(LIBRARY));
  const HMODULE library = LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!library) return nullptr;
  return reinterpret_cast<update_driver*>(
      reinterpret_cast<void (*)()>(GetProcAddress(library, UPDATE_DRIVER.name)));
}

BOOL install(const wchar_t* hwid, const wchar_t* inf, BOOL& restart) {
  std::printf("Install64.exe '%ls' '%ls'\n", hwid, inf);
  update_driver* const update = load_update_driver();
  return update && update(nullptr, hwid, inf, INSTALLFLAG_FORCE, &restart);
}

void print_error(DWORD error) {
  wchar_t message[MAX_MESSAGE] = {};
  FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                 message, MAX_MESSAGE, nullptr);
  std::printf("ERROR with :[%ld]'%ls'\n", static_cast<long>(error), message);
}

DWORD run(int count, wchar_t** words) {
  BOOL installed = FALSE;
  BOOL restart = FALSE;
  if (count == ARGUMENT_COUNT) {
    installed = install(words[1], words[2], restart);
  } else {
    std::printf("argc=%d\n", count);
  }

  const DWORD error = GetLastError();
  std::printf("Finished %d,%d,%ld(%lX)\n", installed, restart, static_cast<long>(error), error);
  if (!installed) print_error(error);
  const DWORD code = installed ? DRIVER_INSTALLED : failure_code(error);
  return code != 0 && restart ? code | EXIT_RESTART_BIT : code;
}

}  // namespace
}  // namespace tarnel

int main() {
  SetDllDirectoryW(L"");  // The current folder is somebody's stick.
  std::printf("Start\nCommand: '%ls'\n", GetCommandLineW());
  int count = 0;
  wchar_t** const words = CommandLineToArgvW(GetCommandLineW(), &count);
  const DWORD code = tarnel::run(count, words);
  LocalFree(words);
  return static_cast<int>(code);
}
