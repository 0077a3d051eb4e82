// The real machine behind an install pass: Plug and Play, System Restore and the shell.
#pragma once

#include <optional>
#include <string>

#include "installer/install_system.h"

namespace tarnel {

class windows_setup final : public install_system {
 public:
  // Each installed driver is recorded in the installed-ID file, if there is one.
  explicit windows_setup(std::optional<std::u16string> id_file) : id_file_(std::move(id_file)) {}

  int extract(const extraction_request& request, extract_progress& progress) override;
  install_result driver_install(std::u16string_view hwid, std::u16string_view inf,
                                extraction_folder& scratch) override;
  bool create_restore_point() override;
  void save_setup_log() override;
  void open_folder(std::u16string_view folder) override;
  void pause(std::chrono::milliseconds time, std::stop_token stop) override;

 private:
  std::optional<std::u16string> id_file_;
};

}  // namespace tarnel
