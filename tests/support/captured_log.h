// Collects what is logged while it lives.
#pragma once

#include <string>

#include "core/log.h"
#include "support/temp_folder.h"

namespace tarnel {

class captured_log {
 public:
  captured_log() {
    log_start(folder_.path());
    path_ = log_stamped_path(u"log.txt");
    head_size_ = text().size();
  }
  ~captured_log() { log_stop(); }

  // With LF line ends.
  std::string text() const {
    log_flush();
    std::string all = read_file(path_, 64 << 20).value_or("");
    std::erase(all, '\r');
    return all.substr(head_size_);
  }

 private:
  temp_folder folder_;
  std::u16string path_;
  std::size_t head_size_ = 0;
};

}  // namespace tarnel
