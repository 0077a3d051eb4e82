// A fixture for tests that change the options: each begins and ends with the defaults.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/options.h"

namespace tarnel {

inline void reset_options() {
  std::destroy_at(&options);
  std::construct_at(&options);
}

class with_fresh_options : public testing::Test {
 protected:
  with_fresh_options() { reset_options(); }
  ~with_fresh_options() override { reset_options(); }
};

}  // namespace tarnel
