#include "state/version.h"

#include "core/format.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "vault/language.h"

namespace tarnel {

std::u16string str_date(const version& v, std::uint32_t locale) {
  const auto date = has_date(v) ? format_date(locale, v.year, v.month, v.day) : std::nullopt;
  return date ? *date : lang_text(STR_HINT_UNKNOWN);
}

std::string version_number(const version& v) {
  return format_text("%d.%d.%d.%d", v.parts[0], v.parts[1], v.parts[2], v.parts[3]);
}

std::u16string str_version(const version& v) {
  return has_number(v) ? from_ansi(version_number(v)) : lang_text(STR_HINT_UNKNOWN);
}

}  // namespace tarnel
