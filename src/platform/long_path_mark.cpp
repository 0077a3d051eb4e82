#include "platform/long_path_mark.h"

namespace tarnel {

std::u16string with_long_path_mark(std::u16string_view path) {
  constexpr std::u16string_view SYSTEM_SPACE = u"\\??\\";
  std::u16string spelled{path};
  if (path.starts_with(SYSTEM_SPACE)) spelled[1] = u'\\';
  return spelled;
}

}  // namespace tarnel
