// GetTickCount64, with which winpthreads measures its timeouts, for a Windows that lacks it.
#pragma once

#include <atomic>

#include "platform/win32.h"

namespace tarnel {

using tick_count_64 = ULONGLONG WINAPI();
using tick_count_32 = DWORD WINAPI();

// The system's own 64-bit count where there is one, else `count` carried over its wrap, which comes
// every 49 days. `latest` holds the last count given; `count` must be asked once in each wrap.
ULONGLONG tick_count(tick_count_64* system_count, tick_count_32* count,
                     std::atomic<ULONGLONG>& latest);

}  // namespace tarnel
