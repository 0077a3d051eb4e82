#include "index/decorations.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(decorations, a_section_name_finds_its_row) {
  const std::pair<std::string_view, int> cases[] = {
      {"intel.ntamd64.6.1", 26},
      {"intel.ntamd64.6.1.1", 26},
      {"intel.mfg.ntx86", 37},
      {"models.nt..", 40},
      {"models.ntx86..", 41},
      {"nt", 36},
      {"intel.ntamd64.10.0", -1},
      {"drivers.x86", -1},
      {"intel", -1},
      {"", -1},
  };
  for (const auto& [section, row] : cases) EXPECT_EQ(calc_decor(section), row) << section;
}

}  // namespace
}  // namespace tarnel
