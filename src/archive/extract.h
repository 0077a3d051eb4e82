// 7-Zip's console front end, run inside the process. Windows only, and one run at a time.
#pragma once

#include <cstdint>
#include <string_view>

namespace tarnel {

// The front end's exit codes that callers tell apart.
constexpr int SEVENZIP_OK = 0;
constexpr int SEVENZIP_FATAL = 2;
constexpr int SEVENZIP_BAD_COMMAND = 7;
constexpr int SEVENZIP_STOPPED = 255;

// Hears of an extraction's progress, in bytes, on the thread that runs it.
class extract_progress {
 public:
  virtual void extract_settotal(std::uint64_t total) = 0;
  // False stops the extraction, which leaves a partial file behind.
  virtual bool extract_setcompleted(std::uint64_t completed) = 0;

 protected:
  ~extract_progress() = default;
};

// Runs a command line as 7-Zip would, and returns the exit code. The first word stands for the
// program's name. Quotes group words and cannot be escaped; a backslash is never special.
int sevenzip_main(std::u16string_view cmdline);

// The same for the extraction of a pack, whose contents are not trusted: whatever the command
// says, it creates no link and replaces no file.
int sevenzip_main(std::u16string_view cmdline, extract_progress& progress);

}  // namespace tarnel
