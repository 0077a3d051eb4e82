// The functions that Tarnel finds by name while it runs, each with the system library that exports
// it. A look-up names its entry, so that a name and its library are written once, here, where a
// test reads every entry against the import libraries and against the running system.
#pragma once

#include <array>
#include <cstddef>

namespace tarnel {

// clang-format off
#define TARNEL_SYSTEM_LIBRARIES(LIBRARY)                                                           \
  LIBRARY(kernel32)                                                                                \
  LIBRARY(user32)                                                                                  \
  LIBRARY(iphlpapi)                                                                                \
  LIBRARY(newdev)                                                                                  \
  LIBRARY(srclient)                                                                                \
  LIBRARY(wininet)

// Each function with its library: with the first Windows that has it where XP lacks it, else one
// of a library that is loaded from the system folder only when needed.
#define TARNEL_SYSTEM_FUNCTIONS(FUNCTION)                                                          \
  FUNCTION(kernel32, GetFinalPathNameByHandleW)       /* Vista */                                  \
  FUNCTION(kernel32, GetSystemTimePreciseAsFileTime)  /* 8 */                                      \
  FUNCTION(kernel32, GetTickCount64)                  /* Vista */                                  \
  FUNCTION(kernel32, SetDefaultDllDirectories)        /* 7 with an update */                       \
  FUNCTION(kernel32, SetDllDirectoryW)                /* XP SP1 */                                 \
  FUNCTION(user32, ChangeWindowMessageFilter)         /* Vista */                                  \
  FUNCTION(iphlpapi, CancelMibChangeNotify2)          /* Vista */                                  \
  FUNCTION(iphlpapi, NotifyUnicastIpAddressChange)    /* Vista */                                  \
  FUNCTION(newdev, UpdateDriverForPlugAndPlayDevicesW)                                             \
  FUNCTION(srclient, SRSetRestorePointW)                                                           \
  FUNCTION(wininet, HttpOpenRequestW)                                                              \
  FUNCTION(wininet, HttpQueryInfoW)                                                                \
  FUNCTION(wininet, HttpSendRequestW)                                                              \
  FUNCTION(wininet, InternetCloseHandle)                                                           \
  FUNCTION(wininet, InternetCombineUrlW)                                                           \
  FUNCTION(wininet, InternetConnectW)                                                              \
  FUNCTION(wininet, InternetCrackUrlW)                                                             \
  FUNCTION(wininet, InternetOpenW)                                                                 \
  FUNCTION(wininet, InternetReadFile)                                                              \
  FUNCTION(wininet, InternetSetStatusCallbackW)
// clang-format on

#define TARNEL_ENUMERATOR(name) name,
enum class system_library { TARNEL_SYSTEM_LIBRARIES(TARNEL_ENUMERATOR) };
#undef TARNEL_ENUMERATOR

#define TARNEL_ENUMERATOR(library, name) name,
enum class system_function { TARNEL_SYSTEM_FUNCTIONS(TARNEL_ENUMERATOR) };
#undef TARNEL_ENUMERATOR

// The file of each library in the system folder.
#define TARNEL_FILE(name) u## #name ".dll",
inline constexpr std::array SYSTEM_LIBRARY_FILES{TARNEL_SYSTEM_LIBRARIES(TARNEL_FILE)};
#undef TARNEL_FILE

struct system_function_entry {
  system_library library;
  const char* name;
};

#define TARNEL_ENTRY(library, name) system_function_entry{system_library::library, #name},
inline constexpr std::array SYSTEM_FUNCTIONS{TARNEL_SYSTEM_FUNCTIONS(TARNEL_ENTRY)};
#undef TARNEL_ENTRY

#undef TARNEL_SYSTEM_FUNCTIONS
#undef TARNEL_SYSTEM_LIBRARIES

constexpr const system_function_entry& entry_of(system_function function) {
  return SYSTEM_FUNCTIONS[static_cast<std::size_t>(function)];
}

constexpr const char16_t* library_file(system_library library) {
  return SYSTEM_LIBRARY_FILES[static_cast<std::size_t>(library)];
}

}  // namespace tarnel
