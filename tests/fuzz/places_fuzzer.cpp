// Any text as a path: its plain spelling is a plain spelling already, and it is its own place and
// not below itself.
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/places.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarnel;
  std::u16string path(size / sizeof(char16_t), u'\0');
  std::memcpy(path.data(), data, path.size() * sizeof(char16_t));
  const std::u16string plain = plain_spelling(path);
  if (plain_spelling(plain) != plain || plain.find(u'/') != plain.npos) std::abort();
  if (!same_place(path, path) || lies_below(path, path)) std::abort();
  return 0;
}
