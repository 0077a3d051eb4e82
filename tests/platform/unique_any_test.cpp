/*
 * Records every handle that the owner's deleter gets, and checks that an empty owner closes
 * nothing.
 */
#include "platform/unique_any.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarnel {
namespace {

std::vector<void*> closed;

void note_closed(void* handle) {
  closed.push_back(handle);
}

// As INVALID_HANDLE_VALUE is for a file that did not open.
constexpr std::intptr_t MINUS_ONE = -1;
using unique_fake = unique_any<void*, note_closed, MINUS_ONE>;

TEST(unique_any, an_owner_whose_empty_value_is_not_null_closes_only_what_it_was_given) {
  closed.clear();
  // Its address serves as a handle, since note_closed stores the pointer without using it.
  int file = 0;
  void* const failed = reinterpret_cast<void*>(MINUS_ONE);
  {
    const unique_fake none{failed};
    EXPECT_FALSE(none);
    const unique_fake also_none = nullptr;
    EXPECT_FALSE(also_none);

    unique_fake some{&file};
    ASSERT_TRUE(some);
    EXPECT_EQ(static_cast<void*>(some.get()), &file);
    some.reset();
    EXPECT_FALSE(some);
    EXPECT_EQ(static_cast<void*>(some.get()), failed);
  }
  // Compared after the block, when all three destructors have run: a single entry shows that
  // reset() closed the handle and left nothing to close again.
  EXPECT_EQ(closed, std::vector<void*>{&file});
}

}  // namespace
}  // namespace tarnel
