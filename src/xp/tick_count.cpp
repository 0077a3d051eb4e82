// GetTickCount64, with which winpthreads measures its timeouts.
#include <atomic>

#include "platform/win32.h"

namespace tarnel {
namespace {

// Carries XP's 32-bit count over its wrap, which comes every 49 days.
ULONGLONG widened_tick_count() {
  static std::atomic<ULONGLONG> latest{0};
  const ULONGLONG before = latest;
  const ULONGLONG now = before + (GetTickCount() - static_cast<DWORD>(before));
  latest = now;
  return now;
}

ULONGLONG WINAPI tick_count() {
  // Looked up each time: the guard of a static would call back into winpthreads.
  const auto real =
      find_function<decltype(tick_count)>(GetModuleHandleW(L"kernel32.dll"), "GetTickCount64");
  return real ? real() : widened_tick_count();
}

}  // namespace

// The slot of the import table through which winpthreads calls.
#ifdef _WIN64
decltype(&tick_count) tick_count_import asm("__imp_GetTickCount64") = tick_count;
#else
decltype(&tick_count) tick_count_import asm("__imp__GetTickCount64@0") = tick_count;
#endif

}  // namespace tarnel
