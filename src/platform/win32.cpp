#include "platform/win32.h"

#include <cwchar>

namespace tarnel {

std::u16string from_wide(const wchar_t* text) {
  return text ? std::u16string(text, text + std::wcslen(text)) : std::u16string();
}

std::u16string windows_folder() {
  return filled_text(MAX_PATH, GetSystemWindowsDirectoryW);
}

std::u16string system_folder() {
  return filled_text(MAX_PATH, GetSystemDirectoryW);
}

std::u16string program_path() {
  return filled_text(MAX_SYSTEM_TEXT, [](wchar_t* buffer, DWORD capacity) {
    GetModuleFileNameW(nullptr, buffer, capacity);
  });
}

unique_library load_system_library(std::u16string_view name) {
  const std::u16string path = system_folder().append(u"\\").append(name);
  return unique_library{LoadLibraryExW(wide(path), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)};
}

FARPROC kernel32_function(const char* name) {
  return GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name);
}

void restrict_library_search(function_lookup find) {
  // The themed controls and libtorrent ask for these by bare name; one that is loaded already wins.
  for (const char16_t* name : {u"msimg32.dll", u"iphlpapi.dll"})
    load_system_library(name).release();

  if (auto* set_folder = function_cast<BOOL WINAPI(LPCWSTR)>(find("SetDllDirectoryW"))) {
    set_folder(L"");
  }
  // Before Windows 8 this call breaks the shell's own dialogs, which load libraries by relative
  // name; the function looked up first marks the versions on which it is safe.
  if (!find("GetSystemTimePreciseAsFileTime")) return;
  if (auto* set_default = function_cast<BOOL WINAPI(DWORD)>(find("SetDefaultDllDirectories"))) {
    set_default(LOAD_LIBRARY_SEARCH_SYSTEM32);
  }
}

}  // namespace tarnel
