#include "platform/clock.h"

#include <utility>

#include "platform/win32.h"

namespace tarnel {

tick tick_count() {
  return GetTickCount();
}

calendar_time local_time() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

std::optional<std::u16string> format_date(std::uint32_t locale, int year, int month, int day) {
  if (!std::in_range<WORD>(year) || !std::in_range<WORD>(month) || !std::in_range<WORD>(day)) {
    return std::nullopt;
  }
  SYSTEMTIME date{};
  date.wYear = static_cast<WORD>(year);
  date.wMonth = static_cast<WORD>(month);
  date.wDay = static_cast<WORD>(day);
  // The round trip checks the date and fills in the day of the week.
  FILETIME stamp;
  if (!SystemTimeToFileTime(&date, &stamp) || !FileTimeToSystemTime(&stamp, &date)) {
    return std::nullopt;
  }
  constexpr DWORD MAX_DATE_TEXT = 100;
  return filled_text(MAX_DATE_TEXT, [&](wchar_t* buffer, int capacity) {
    // A snapshot may come from a machine whose locale is not installed here.
    if (!GetDateFormatW(locale, 0, &date, nullptr, buffer, capacity)) {
      GetDateFormatW(LOCALE_USER_DEFAULT, 0, &date, nullptr, buffer, capacity);
    }
  });
}

}  // namespace tarnel
