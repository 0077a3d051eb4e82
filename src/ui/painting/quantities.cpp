#include "ui/painting/quantities.h"

#include <iterator>

#include "core/format.h"
#include "vault/language.h"

namespace tarnel {
namespace {

struct unit {
  std::int64_t size;
  string_id name;
};

constexpr unit SIZE_UNITS[] = {{1 << 30, STR_UPD_GB}, {1 << 20, STR_UPD_MB}, {1 << 10, STR_UPD_KB}};

constexpr std::int64_t SECOND = 1000;
constexpr std::int64_t MINUTE = 60 * SECOND;
constexpr std::int64_t HOUR = 60 * MINUTE;
constexpr unit TIME_UNITS[] = {{24 * HOUR, STR_UPD_TDAY},
                               {HOUR, STR_UPD_THOUR},
                               {MINUTE, STR_UPD_TMIN},
                               {SECOND, STR_UPD_TSEC}};

std::u16string count_of(std::int64_t amount, const unit& of) {
  return format_text(u"%d %s", amount / of.size, lang_text(of.name));
}

}  // namespace

std::u16string format_size(std::int64_t bytes) {
  for (const auto& [size, name] : SIZE_UNITS) {
    if (bytes < size) continue;
    return format_text(u"%.03f %s", static_cast<double>(bytes) / static_cast<double>(size),
                       lang_text(name));
  }
  return count_of(bytes, {1, STR_UPD_BYTES});
}

std::u16string format_speed(std::int64_t bytes_per_second) {
  return format_size(bytes_per_second) + lang_text(STR_UPD_SEC);
}

std::u16string format_time(std::int64_t milliseconds) {
  for (const unit* large = std::begin(TIME_UNITS); large != std::end(TIME_UNITS); ++large) {
    if (milliseconds < large->size) continue;
    if (large->size == SECOND) return count_of(milliseconds, *large);
    return count_of(milliseconds, *large) + u' ' + count_of(milliseconds % large->size, large[1]);
  }
  return u"\u221E";
}

std::int64_t percentage(std::int64_t done, std::int64_t total) {
  return total ? done * 100 / total : 0;
}

}  // namespace tarnel
