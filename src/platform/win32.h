// The door to the Windows API: its header, the text casts, owners for its common handles, and the
// system's own folders and libraries.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system_functions.h"
#include "platform/unique_any.h"

namespace tarnel {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline const wchar_t* wide(const char16_t* text) {
  return reinterpret_cast<const wchar_t*>(text);
}
inline wchar_t* wide(char16_t* buffer) {
  return reinterpret_cast<wchar_t*>(buffer);
}
inline const wchar_t* wide(const std::u16string& text) {
  return wide(text.c_str());
}

// A copy of a terminated text that Windows handed out; null reads as empty.
std::u16string from_wide(const wchar_t* text);

// The longest path, command line or environment value, with its terminator.
constexpr DWORD MAX_SYSTEM_TEXT = 32768;

// Lends a zeroed buffer of `capacity` characters to fill(wchar_t*, capacity) and returns the text
// that it left there.
template <typename Fill>
std::u16string filled_text(DWORD capacity, Fill fill) {
  std::wstring buffer(capacity, L'\0');
  fill(buffer.data(), capacity);
  return from_wide(buffer.c_str());
}

// INVALID_HANDLE_VALUE as a number, which a template can take. CreateFileW, FindFirstFileW and
// SetupDiGetClassDevsW report failure with it, where most functions give null.
constexpr std::intptr_t INVALID_HANDLE_NUMBER = -1;

using unique_handle = unique_any<HANDLE, CloseHandle>;
using unique_hfile = unique_any<HANDLE, CloseHandle, INVALID_HANDLE_NUMBER>;
using unique_library = unique_any<HMODULE, FreeLibrary>;
using unique_key = unique_any<HKEY, RegCloseKey>;

std::u16string windows_folder();
std::u16string system_folder();
// The running program's file, in a spelling that the system opens.
std::u16string program_path();

// Loads a library from the system folder, never from the stick.
unique_library load_system_library(std::u16string_view name);

// A library of the table of system functions, loaded from the system folder at its first use and
// kept for the rest of the run; null where this Windows lacks it.
HMODULE system_module(system_library library);

// The one look-up of a function by name; null where this Windows lacks it or its library.
FARPROC system_function_address(system_function function);

using function_lookup = FARPROC (*)(system_function function);

// Keeps the current folder, and where Windows allows it the program's too, out of every later
// search for a library.
void restrict_library_search(function_lookup find = system_function_address);

template <typename Function>
Function* function_cast(FARPROC found) {
  return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(found));
}

template <typename Function>
Function* find_function(system_function function) {
  return function_cast<Function>(system_function_address(function));
}

}  // namespace tarnel
