#include "xp/tick_count.h"

namespace tarnel {
namespace {

// Threads may store their counts out of order, but any count stored is less than a wrap behind.
ULONGLONG widened(tick_count_32* count, std::atomic<ULONGLONG>& latest) {
  const ULONGLONG before = latest;
  const ULONGLONG now = before + (count() - static_cast<DWORD>(before));
  latest = now;
  return now;
}

ULONGLONG WINAPI imported_tick_count() {
  static std::atomic<ULONGLONG> latest{0};
  // Looked up each time: the guard of a static would call back into winpthreads.
  return tick_count(find_function<tick_count_64>(system_function::GetTickCount64), GetTickCount,
                    latest);
}

}  // namespace

ULONGLONG tick_count(tick_count_64* system_count, tick_count_32* count,
                     std::atomic<ULONGLONG>& latest) {
  return system_count ? system_count() : widened(count, latest);
}

// The slot of the import table through which winpthreads calls.
#ifdef _WIN64
decltype(&imported_tick_count) tick_count_import asm("__imp_GetTickCount64") = imported_tick_count;
#else
decltype(&imported_tick_count) tick_count_import asm("__imp__GetTickCount64@0") =
    imported_tick_count;
#endif

}  // namespace tarnel
