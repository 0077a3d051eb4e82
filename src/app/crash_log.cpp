#include "app/crash_log.h"

#include <csignal>

#include "core/log.h"
#include "core/log_lines.h"
#include "platform/win32.h"

namespace tarnel {
namespace {

LPTOP_LEVEL_EXCEPTION_FILTER runtime_filter = nullptr;

// A filter rather than a signal handler, which the C runtime keeps for one thread only.
LONG WINAPI crash_handler(EXCEPTION_POINTERS* fault) {
  if (fault->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION) {
    log_last(log_channel::error, format_text(LOG_CRASHED, SIGSEGV));
  }
  return runtime_filter ? runtime_filter(fault) : EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

crash_log::crash_log() {
  runtime_filter = SetUnhandledExceptionFilter(crash_handler);
}

crash_log::~crash_log() {
  SetUnhandledExceptionFilter(runtime_filter);
}

}  // namespace tarnel
