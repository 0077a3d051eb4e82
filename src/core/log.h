// The run's log file. Any thread may log; each call's text stays whole. Every '#' of a formatted
// line is written as a blank, which is how the formats indent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/format.h"

namespace tarnel {

// Opens the log in the folder, or under TEMP when that fails.
void log_start(std::u16string_view folder);
void log_flush();
void log_stop();

// Where the log and the snapshots really go.
std::u16string log_folder();
// Renews the stamp, so that each snapshot carries the time of its writing.
void log_settimestamp();
// A file of the log folder, its name prefixed with the current stamp.
std::u16string log_stamped_path(std::u16string_view name);

enum class log_channel { file, error, console };
void log_write(log_channel channel, std::string text);
// Ends the log with the line, after a crash: no other thread's line comes between it and the end,
// and it goes to the log whatever sink the calling thread had, which nothing would pass on now.
void log_last(log_channel channel, std::string text);
void console_write(std::string_view text);

// Takes, in place of the log, the lines that one thread logs.
class log_sink {
 public:
  virtual void write(log_channel channel, std::string text) = 0;

 protected:
  ~log_sink() = default;
};

// While it lives, the lines that the calling thread logs go to the sink.
class log_redirect {
 public:
  explicit log_redirect(log_sink& sink);
  ~log_redirect();
  log_redirect(const log_redirect&) = delete;
  log_redirect& operator=(const log_redirect&) = delete;

 private:
  log_sink* former_;
};

// Keeps lines, so that work done side by side can log as if it had been done in turn.
class deferred_log final : public log_sink {
 public:
  void write(log_channel channel, std::string text) override {
    lines_.emplace_back(channel, std::move(text));
  }
  // To the log, or to the sink of the calling thread.
  void write_all() const;

 private:
  std::vector<std::pair<log_channel, std::string>> lines_;
};

// To the file only.
template <typename... Args>
void log_file(std::string_view format, const Args&... args) {
  log_write(log_channel::file, format_text(format, args...));
}

// To the file and standard output, while LOG_VERBOSE_LOG_ERR is set.
template <typename... Args>
void log_err(std::string_view format, const Args&... args) {
  log_write(log_channel::error, format_text(format, args...));
}

// To the file and standard output, while LOG_VERBOSE_LOG_CON is set.
template <typename... Args>
void log_con(std::string_view format, const Args&... args) {
  log_write(log_channel::console, format_text(format, args...));
}

// To standard output only.
template <typename... Args>
void console_print(std::string_view format, const Args&... args) {
  console_write(format_text(format, args...));
}

// Logs a failed system call with the system's text, and counts it for the times table.
void print_error(std::uint32_t code, std::u16string_view label);

// The text of the calling thread's errno.
std::u16string_view errno_str();

}  // namespace tarnel
