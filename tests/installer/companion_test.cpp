#include "installer/companion.h"

#include <gtest/gtest.h>

#include "core/path.h"
#include "core/text.h"
#include "platform/codepage.h"

namespace tarnel {
namespace {

std::u16string reported;  // the path that the stand-in gives for any file
int asked = 0;

// Keeps the contract of GetFinalPathNameByHandleW: the length without the final null if the path
// fits, otherwise the size needed with it. Being a plain function pointer it can capture nothing,
// hence the two globals.
DWORD WINAPI final_path_stand_in(HANDLE, LPWSTR buffer, DWORD capacity, DWORD) {
  ++asked;
  if (reported.size() >= capacity) return static_cast<DWORD>(reported.size() + 1);
  std::ranges::copy(reported, buffer);
  buffer[reported.size()] = L'\0';
  return static_cast<DWORD>(reported.size());
}

TEST(companion, a_file_below_the_windows_folder_is_named_as_the_system_sees_it) {
  const std::u16string windows = windows_folder();
  const std::u16string in_system = join_path(system_folder(), u"kernel32.dll");
  const std::u16string own = u"S:\\stick\\drivers\\net\\a.inf";
  const std::u16string wow = join_path(windows, u"SysWOW64\\kernel32.dll");
  const struct {
    std::u16string path, reported, expected;
    int asked;
  } cases[] = {
      {in_system, u"\\\\?\\" + wow, wow, 1},
      {in_system, wow, wow, 1},
      {in_system, u"\\\\?\\UNC\\server\\share\\kernel32.dll", in_system, 1},
      {own, wow, own, 0},
  };
  for (const auto& each : cases) {
    reported = each.reported;
    asked = 0;
    EXPECT_EQ(unredirected(each.path, final_path_stand_in), each.expected) << to_utf8(each.path);
    EXPECT_EQ(asked, each.asked);
  }
}

// A null pointer stands for a Windows that lacks the function.
TEST(companion, the_path_stays_as_given_without_the_function_or_where_nothing_is_redirected) {
  const std::u16string in_system = join_path(system_folder(), u"kernel32.dll");
  EXPECT_EQ(unredirected(in_system, nullptr), in_system);

  auto* const final_path =
      find_function<final_path_function>(system_function::GetFinalPathNameByHandleW);
  ASSERT_NE(final_path, nullptr);
  EXPECT_TRUE(equals_nocase(unredirected(in_system, final_path), in_system));
}

}  // namespace
}  // namespace tarnel
