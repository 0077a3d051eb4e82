// The table of system functions against the import libraries of the cross compilers, which list
// what each system library exports, whether or not Wine has it. The 32-bit program and its 64-bit
// twin are built from the same code, and the companion is 64-bit, so every entry is looked up in
// both widths.
#include "platform/system_functions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace tarnel {
namespace {

struct width {
  const char* name;
  const char* nm;
  const char* import_libraries;  // the folder of lib<library>.a
  bool is_decorated;             // "_Name@8", as 32-bit names of standard calls are
};

const width WIDTHS[] = {
    {"32-bit", TARNEL_NM_32, TARNEL_IMPORT_LIBRARIES_32, true},
    {"64-bit", TARNEL_NM_64, TARNEL_IMPORT_LIBRARIES_64, false},
};

// MinGW has no 32-bit import library of the System Restore client; the 64-bit one speaks for both.
bool lacks_import_library(const width& each, system_library library) {
  return each.is_decorated && library == system_library::srclient;
}

// "kernel32" of "kernel32.dll".
std::string stem_of(system_library library) {
  std::string stem;
  for (const char16_t* letter = library_file(library); *letter != u'.'; ++letter)
    stem += static_cast<char>(*letter);
  return stem;
}

// The names of an import library's slots: "__imp_Name", or "__imp__Name@8" when decorated.
std::set<std::string> exports_of(const width& each, const std::filesystem::path& archive) {
  constexpr std::string_view SLOT = " I __imp_";
  const std::string command = std::string(each.nm) + " '" + archive.string() + "'";
  const std::unique_ptr<FILE, int (*)(FILE*)> listing{popen(command.c_str(), "r"), pclose};
  std::set<std::string> names;
  if (!listing) return names;
  char line[4096];
  while (std::fgets(line, sizeof line, listing.get())) {
    std::string name = line;
    const std::size_t slot = name.find(SLOT);
    if (slot == std::string::npos) continue;
    name.erase(0, slot + SLOT.size() + (each.is_decorated ? 1 : 0));
    name.erase(name.find_first_of(each.is_decorated ? "@\n" : "\n"));
    names.insert(name);
  }
  return names;
}

// Each library's exports in one width.
std::map<system_library, std::set<std::string>> exports_in(const width& each) {
  std::map<system_library, std::set<std::string>> exported;
  for (std::size_t index = 0; index < SYSTEM_LIBRARY_FILES.size(); ++index) {
    const auto library = static_cast<system_library>(index);
    const std::filesystem::path archive =
        std::filesystem::path(each.import_libraries) / ("lib" + stem_of(library) + ".a");
    if (lacks_import_library(each, library)) {
      EXPECT_FALSE(std::filesystem::exists(archive)) << archive << " has come: read it";
    } else {
      exported[library] = exports_of(each, archive);
      EXPECT_FALSE(exported[library].empty()) << archive << " lists nothing";
    }
  }
  return exported;
}

TEST(system_functions, each_is_exported_by_its_library_in_both_widths) {
  for (const width& each : WIDTHS) {
    const auto exported = exports_in(each);
    for (const system_function_entry& entry : SYSTEM_FUNCTIONS) {
      if (lacks_import_library(each, entry.library)) continue;
      EXPECT_TRUE(exported.at(entry.library).contains(entry.name))
          << stem_of(entry.library) << ".dll has no " << entry.name << " in " << each.name;
    }
  }
}

}  // namespace
}  // namespace tarnel
