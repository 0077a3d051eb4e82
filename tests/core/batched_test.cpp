#include "core/batched.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarnel {
namespace {

TEST(batched, a_batch_does_the_work_once_at_its_end) {
  int done = 0;
  batched total{[&] { ++done; }};
  total.changed();
  EXPECT_EQ(done, 1);

  total.as_one([&] {
    for (int row = 0; row < 1000; ++row) total.changed();
    total.as_one([&] { total.changed(); });
    EXPECT_EQ(done, 1);
  });
  EXPECT_EQ(done, 2);

  // Even without a change: a batch may have replaced what the work reads.
  total.as_one([] {});
  EXPECT_EQ(done, 3);
}

// The work is not done for a step that failed halfway, but the batch is over: the next change does
// it.
TEST(batched, a_batch_that_fails_still_ends) {
  int done = 0;
  batched total{[&] { ++done; }};
  EXPECT_THROW(total.as_one([&] { total.as_one([] { throw std::runtime_error("no memory"); }); }),
               std::runtime_error);
  EXPECT_EQ(done, 0);
  total.changed();
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace tarnel
