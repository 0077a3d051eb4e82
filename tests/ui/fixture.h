// What the tests of the user interface share.
#pragma once

#include <ostream>

#include "support/sample_list.h"
#include "support/temp_folder.h"
#include "ui/layout/geometry.h"

inline bool operator==(const RECT& a, const RECT& b) {
  return EqualRect(&a, &b);
}

inline void PrintTo(const RECT& rect, std::ostream* out) {
  *out << rect.left << ',' << rect.top << ',' << rect.right << ',' << rect.bottom;
}

namespace tarnel {

class with_theme : public with_list_defaults {
 protected:
  // The built-in theme with these lines over it.
  void use_theme(std::string_view lines) { theme_set(folder_.write(u"theme.txt", lines)); }

 private:
  temp_folder folder_;
};

}  // namespace tarnel
