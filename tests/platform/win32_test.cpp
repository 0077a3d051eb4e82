#include "platform/win32.h"

#include <gmock/gmock.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace tarnel {
namespace {

using testing::ElementsAreArray;

std::vector<std::string> calls;

BOOL WINAPI set_dll_directory(LPCWSTR folder) {
  // Reads the first character, so the caller must pass a string and not null.
  calls.push_back(*folder ? "SetDllDirectoryW(folder)" : "SetDllDirectoryW(\"\")");
  return TRUE;
}

BOOL WINAPI set_default_dll_directories(DWORD flags) {
  calls.push_back("SetDefaultDllDirectories(" + std::to_string(flags) + ")");
  return TRUE;
}

// Logs nothing, as it matters by being offered: the last case differs from the one before it by
// this function alone, and there the second call is expected.
void WINAPI precise_time(FILETIME*) {}

// As GetProcAddress gives it.
template <typename Function>
FARPROC as_found(Function* function) {
  // Compilers that warn about casts between unlike function types accept void (*)() as a step
  // between them.
  return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
}

const std::map<system_function, FARPROC> STAND_INS = {
    {system_function::SetDllDirectoryW, as_found(set_dll_directory)},
    {system_function::SetDefaultDllDirectories, as_found(set_default_dll_directories)},
    {system_function::GetSystemTimePreciseAsFileTime, as_found(precise_time)},
};

// The functions of kernel32 that the Windows under test has.
std::vector<system_function> offered;

FARPROC offered_function(system_function function) {
  return std::ranges::find(offered, function) != offered.end() ? STAND_INS.at(function) : nullptr;
}

TEST(library_search, each_windows_is_asked_only_for_what_it_has_and_can_bear) {
  const std::string without_folder = "SetDllDirectoryW(\"\")";
  const std::string system_only =
      "SetDefaultDllDirectories(" + std::to_string(LOAD_LIBRARY_SEARCH_SYSTEM32) + ")";
  constexpr system_function SET_FOLDER = system_function::SetDllDirectoryW;
  constexpr system_function SET_DEFAULT = system_function::SetDefaultDllDirectories;
  constexpr system_function PRECISE_TIME = system_function::GetSystemTimePreciseAsFileTime;
  const struct {
    const char* windows;
    std::vector<system_function> functions;
    std::vector<std::string> calls;
  } cases[] = {
      {"XP without a service pack", {}, {}},
      {"XP SP2", {SET_FOLDER}, {without_folder}},
      // Its shell's dialogs would no longer open.
      {"Windows 7 with the update", {SET_FOLDER, SET_DEFAULT}, {without_folder}},
      {"Windows 8", {SET_FOLDER, SET_DEFAULT, PRECISE_TIME}, {without_folder, system_only}},
  };
  for (const auto& each : cases) {
    offered = each.functions;
    calls.clear();
    restrict_library_search(offered_function);
    // Order counts too: the folder is dealt with before the default directories.
    EXPECT_THAT(calls, ElementsAreArray(each.calls)) << each.windows;
  }
}

// What the tests' Wine lacks of the table of system functions, for which only the import libraries
// vouch: nothing in Wine 8.
constexpr std::array<system_function, 0> WINE_LACKS{};

TEST(system_functions, each_is_found_in_its_library_where_wine_has_it) {
  for (std::size_t index = 0; index < SYSTEM_FUNCTIONS.size(); ++index) {
    // The enumerators serve as indexes of the table, so both must keep the same order.
    const auto function = static_cast<system_function>(index);
    const system_function_entry& entry = SYSTEM_FUNCTIONS[index];
    const bool is_lacking = std::ranges::find(WINE_LACKS, function) != WINE_LACKS.end();
    // Works both ways: a function on the list that is found fails as well, which keeps the list
    // from going stale.
    EXPECT_EQ(system_function_address(function) != nullptr, !is_lacking)
        << entry.name << (is_lacking ? " is in Wine now: take it off the list" : " is not found");
  }
}

}  // namespace
}  // namespace tarnel
