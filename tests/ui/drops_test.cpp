#include <gmock/gmock.h>

#include <utility>
#include <vector>

#include "ui/input/main_input.h"

namespace tarnel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::pair<UINT, DWORD>> let_through;

BOOL WINAPI change_filter_stand_in(UINT message, DWORD action) {
  let_through.emplace_back(message, action);
  return TRUE;
}

bool accepts_files(HWND window) {
  return (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0;
}

// Wine lacks the filter, as XP does, so the stand-in is what Vista and later would call.
TEST(drops, are_taken_before_vista_and_let_through_the_filter_after) {
  constexpr UINT COPY_GLOBAL_DATA = 0x49;
  constexpr DWORD ADD = 1;
  message_filter_function* const filters[] = {nullptr, change_filter_stand_in};
  for (message_filter_function* const change_filter : filters) {
    const unique_any<HWND, DestroyWindow> window{CreateWindowExW(
        0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr)};
    ASSERT_TRUE(window);
    let_through.clear();
    accept_drops(window.get(), change_filter);
    EXPECT_TRUE(accepts_files(window.get()));
    if (change_filter) {
      EXPECT_THAT(let_through,
                  ElementsAre(std::pair{WM_DROPFILES, ADD}, std::pair{COPY_GLOBAL_DATA, ADD}));
    } else {
      EXPECT_THAT(let_through, IsEmpty());
    }
  }
}

}  // namespace
}  // namespace tarnel
