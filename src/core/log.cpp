#include "core/log.h"

#include <algorithm>
#include <cerrno>
#include <mutex>

#include "core/about.h"
#include "core/guarded.h"
#include "core/log_lines.h"
#include "core/options.h"
#include "core/path.h"
#include "core/times.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/own_files.h"

namespace tarnel {
namespace {

constexpr std::size_t MAX_LINE = 16383;
constexpr std::u16string_view LOG_NAME = u"log.txt";

constexpr std::u16string_view UNKNOWN_ERROR = u"Unknown error";
constexpr std::u16string_view ERRNO_TEXTS[] = {
    UNKNOWN_ERROR,
    u"Operation not permitted",
    u"No such file or directory",
    u"No such process",
    u"Interrupted function",
    u"I/O error",
    u"No such device or address",
    u"Argument list too long",
    u"Exec format error",
    u"Bad file number",
    u"No spawned processes",
    u"No more processes or not enough memory or maximum nesting level reached",
    u"Not enough memory",
    u"Permission denied",
    u"Bad address",
    UNKNOWN_ERROR,
    u"Device or resource busy",
    u"File exists",
    u"Cross-device link",
    u"No such device",
    u"Not a directory",
    u"Is a directory",
    u"Invalid argument",
    u"Too many files open in system",
    u"Too many open files",
    u"Inappropriate I/O control operation",
    UNKNOWN_ERROR,
    u"File too large",
    u"No space left on device",
    u"Invalid seek",
    u"Read-only file system",
    u"Too many links",
    u"Broken pipe",
    u"Math argument",
    u"Result too large",
    UNKNOWN_ERROR,
    u"Resource deadlock would occur",
    UNKNOWN_ERROR,
    u"Filename too long",
    u"No locks available",
    u"Function not supported",
    u"Directory not empty",
    u"Illegal byte sequence",
};

// Recursive, because the crash handler logs on a thread that may have faulted in here.
std::recursive_mutex stream_mutex;
unique_file stream;

thread_local log_sink* thread_sink = nullptr;

guarded<std::u16string> current_folder;
guarded<std::u16string> timestamp;

bool open_stream(const char* mode) {
  const std::u16string path = log_stamped_path(LOG_NAME);
  unique_file file = open_file(path, mode);
  // Each line would be a change for a watch of the log's folder, which logs it.
  if (file) own_file_add(path, own_kind::kept_open);
  const std::lock_guard lock{stream_mutex};
  stream = std::move(file);
  return stream != nullptr;
}

void fall_back_to_temp() {
  log_err("ERROR in log_start(): Write-protected,'%ws'\n", log_stamped_path(LOG_NAME));
  current_folder.store(join_path(environment_variable(u"TEMP"), u"TRN_logs"));
}

}  // namespace

void log_start(std::u16string_view folder) {
  use_user_locale();
  log_settimestamp();
  current_folder.store(std::u16string(folder));
  if (!can_write(folder)) fall_back_to_temp();
  mkdir_r_writable(log_folder());
  if (options.flags.has(FLAG_NOLOGFILE)) return;

  if (!open_stream("wt")) {
    fall_back_to_temp();
    mkdir_r_writable(log_folder());
    open_stream("wb");
  }
  if (!options.log_verbose.has(LOG_VERBOSE_BATCH)) {
    log_file(LOG_HEADER, REVISION_NAME, REVISION_DAY, REVISION_MONTH, REVISION_YEAR);
  }
}

void log_flush() {
  const std::lock_guard lock{stream_mutex};
  if (stream) std::fflush(stream.get());
}

void log_stop() {
  const std::lock_guard lock{stream_mutex};
  if (!options.log_verbose.has(LOG_VERBOSE_BATCH)) log_file(LOG_FOOTER);
  stream.reset();
}

void log_last(log_channel channel, std::string text) {
  const std::lock_guard lock{stream_mutex};
  thread_sink = nullptr;
  log_write(channel, std::move(text));
  log_stop();
}

std::u16string log_folder() {
  return current_folder.load();
}

void log_settimestamp() {
  if (options.flags.has(FLAG_NOSTAMP)) return timestamp.store({});
  const calendar_time now = local_time();
  timestamp.store(format_text(u"%4d_%02d_%02d__%02d_%02d_%02d__%s_", now.year, now.month, now.day,
                              now.hour, now.minute, now.second, computer_name()));
}

std::u16string log_stamped_path(std::u16string_view name) {
  return join_path(log_folder(), timestamp.load().append(name));
}

void log_write(log_channel channel, std::string text) {
  if (channel == log_channel::error && !options.log_verbose.has(LOG_VERBOSE_LOG_ERR)) return;
  if (channel == log_channel::console && !options.log_verbose.has(LOG_VERBOSE_LOG_CON)) return;
  if (thread_sink) return thread_sink->write(channel, std::move(text));
  text.resize(std::min(text.size(), MAX_LINE));
  std::ranges::replace(text, '#', ' ');
  {
    const std::lock_guard lock{stream_mutex};
    if (stream) std::fwrite(text.data(), 1, text.size(), stream.get());
  }
  if (channel == log_channel::file) return;
  // These lines mark the run's progress, and a driver may take the machine down right after one.
  log_flush();
  console_write(text);
}

log_redirect::log_redirect(log_sink& sink) : former_(std::exchange(thread_sink, &sink)) {}

log_redirect::~log_redirect() {
  thread_sink = former_;
}

void deferred_log::write_all() const {
  for (const auto& [channel, text] : lines_) log_write(channel, text);
}

void console_write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void print_error(std::uint32_t code, std::u16string_view label) {
  log_err("ERROR with %ws:[%d]'%ws'\n", label, code, system_message(code));
  ++times.errors;
}

std::u16string_view errno_str() {
  const int code = errno;
  return code >= 0 && code < std::ssize(ERRNO_TEXTS) ? ERRNO_TEXTS[code] : UNKNOWN_ERROR;
}

}  // namespace tarnel
