#include "platform/win32.h"

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

namespace tarnel {
namespace {

using testing::ElementsAreArray;

std::vector<std::string> calls;

BOOL WINAPI set_dll_directory(LPCWSTR folder) {
  calls.push_back(*folder ? "SetDllDirectoryW(folder)" : "SetDllDirectoryW(\"\")");
  return TRUE;
}

BOOL WINAPI set_default_dll_directories(DWORD flags) {
  calls.push_back("SetDefaultDllDirectories(" + std::to_string(flags) + ")");
  return TRUE;
}

void WINAPI precise_time(FILETIME*) {}

// As GetProcAddress gives it.
template <typename Function>
FARPROC as_found(Function* function) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
}

const std::map<std::string, FARPROC> STAND_INS = {
    {"SetDllDirectoryW", as_found(set_dll_directory)},
    {"SetDefaultDllDirectories", as_found(set_default_dll_directories)},
    {"GetSystemTimePreciseAsFileTime", as_found(precise_time)},
};

// The functions of kernel32 that the Windows under test has.
std::vector<std::string> offered;

FARPROC offered_function(const char* name) {
  return std::ranges::find(offered, name) != offered.end() ? STAND_INS.at(name) : nullptr;
}

TEST(library_search, each_windows_is_asked_only_for_what_it_has_and_can_bear) {
  const std::string without_folder = "SetDllDirectoryW(\"\")";
  const std::string system_only =
      "SetDefaultDllDirectories(" + std::to_string(LOAD_LIBRARY_SEARCH_SYSTEM32) + ")";
  const struct {
    const char* windows;
    std::vector<std::string> functions;
    std::vector<std::string> calls;
  } cases[] = {
      {"XP without a service pack", {}, {}},
      {"XP SP2", {"SetDllDirectoryW"}, {without_folder}},
      // Its shell's dialogs would no longer open.
      {"Windows 7 with the update",
       {"SetDllDirectoryW", "SetDefaultDllDirectories"},
       {without_folder}},
      {"Windows 8",
       {"SetDllDirectoryW", "SetDefaultDllDirectories", "GetSystemTimePreciseAsFileTime"},
       {without_folder, system_only}},
  };
  for (const auto& each : cases) {
    offered = each.functions;
    calls.clear();
    restrict_library_search(offered_function);
    EXPECT_THAT(calls, ElementsAreArray(each.calls)) << each.windows;
  }
}

}  // namespace
}  // namespace tarnel
