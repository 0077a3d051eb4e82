#include "archive/extraction.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace tarnel {
namespace {

TEST(extraction, names_that_7zip_would_read_as_switches_stay_names) {
  const std::pair<extraction_request, std::u16string_view> cases[] = {
      {{u"p\\a.7z", u"T", {}}, uR"(app x -y "p\a.7z" -o"T")"},
      {{u"a.7z", u"T", {u"x\\", u"y z\\"}}, uR"(app x -y "a.7z" -o"T" "x\" "y z\")"},
      {{u"-a.7z", u"T", {}}, uR"(app x -y ".\-a.7z" -o"T")"},
      {{u"@a.7z", u"T", {u"x\\"}}, uR"(app x -y ".\@a.7z" -o"T" "x\")"},
      {{u"a.7z", u"T", {u"x\\", u"-r\\"}}, uR"(app x -y "a.7z" -o"T" -- "x\" "-r\")"},
      {{u"a.7z", u"T", {u"@list\\"}}, uR"(app x -y "a.7z" -o"T" -- "@list\")"},
      // 7-Zip finds no pack behind "\??\", and reads "\\?\" as the same place.
      {{uR"(\??\S:\p\a.7z)", uR"(\??\S:\T)", {}}, uR"(app x -y "\\?\S:\p\a.7z" -o"\\?\S:\T")"},
      {{uR"(\\?\S:\a.7z)", uR"(\\.\S:\T)", {}}, uR"(app x -y "\\?\S:\a.7z" -o"\\.\S:\T")"},
  };
  for (const auto& [request, command] : cases) {
    EXPECT_EQ(extraction_command(request), command) << to_ansi(command);
  }
}

}  // namespace
}  // namespace tarnel
