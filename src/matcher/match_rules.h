// The user's choices that change how drivers are judged and compared. Whoever builds a matcher
// reads them from the options and hands them down, so that a score depends only on its arguments.
#pragma once

#include "core/options.h"

namespace tarnel {

struct match_rules {
  // Cleared by "-nofeaturescore": from Vista on, the .inf's feature score then counts for nothing.
  bool counts_feature_score = true;
  // "-filtersp": a driver without a date, or without a version, compares as equal to any other.
  bool missing_compares_equal = false;
};

inline match_rules match_rules_of(const options_record& chosen) {
  return {.counts_feature_score = !chosen.flags.has(FLAG_NOFEATURESCORE),
          .missing_compares_equal = chosen.flags.has(FLAG_FILTERSP)};
}

}  // namespace tarnel
