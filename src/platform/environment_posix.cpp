#include "platform/environment.h"

#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/codepage.h"

namespace tarnel {

std::u16string environment_variable(std::u16string_view name) {
  const char* value = std::getenv(to_utf8(name).c_str());
  return value ? from_utf8(value) : std::u16string();
}

std::u16string expand_env(std::u16string_view text) {
  const std::size_t open = text.find(u'%');
  const std::size_t close = text.find(u'%', open + 1);
  if (close == text.npos) return std::u16string(text);
  const std::u16string value = environment_variable(text.substr(open + 1, close - open - 1));
  if (value.empty()) return std::u16string(text.substr(0, close)) + expand_env(text.substr(close));
  return std::u16string(text.substr(0, open)) + value + expand_env(text.substr(close + 1));
}

std::u16string computer_name() {
  utsname names{};
  uname(&names);
  return from_utf8(names.nodename);
}

memory_sizes system_memory() {
  constexpr std::uint64_t USER_SPACE = sizeof(void*) < 8 ? 3ULL << 30 : 1ULL << 47;
  rlimit limit{};
  const std::uint64_t address_space =
      getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
          ? std::min<std::uint64_t>(limit.rlim_cur, USER_SPACE)
          : USER_SPACE;
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGE_SIZE);
  const std::uint64_t physical =
      pages > 0 && page_size > 0 ? std::uint64_t(pages) * std::uint64_t(page_size) : USER_SPACE;
  return {address_space, physical};
}

std::u16string system_message(std::uint32_t code) {
  return from_utf8(std::generic_category().message(static_cast<int>(code)));
}

std::u16string class_description(const guid_bytes& /*setup_class*/) {
  return {};
}

}  // namespace tarnel
