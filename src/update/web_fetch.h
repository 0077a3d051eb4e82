// Fetches one small file over HTTP or HTTPS through WinINet, with the user's proxy settings and
// the system's certificate checks. It never waits longer than it is told to, and destroying it
// abandons the fetch at once. Windows only.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace tarnel {

class web_fetch {
 public:
  web_fetch(std::u16string_view address, std::u16string_view user_agent);
  ~web_fetch();

  // Carries the fetch on for about that long. True once it has ended, well or badly.
  bool advance(std::chrono::milliseconds limit);

  // Why it failed; empty when it did not.
  const std::string& error() const;
  const std::string& contents() const;

 private:
  class transfer;
  std::unique_ptr<transfer> transfer_;
};

}  // namespace tarnel
