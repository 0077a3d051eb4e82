// One pass over the ticked drivers: each is extracted, then installed or copied to a folder.
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>

#include "installer/extraction_folder.h"
#include "installer/install_system.h"
#include "installer/pack_source.h"
#include "installer/pass_items.h"
#include "installer/run_outcome.h"

namespace tarnel {

// What passes work with. All of it outlives the installer.
struct install_services {
  live_list& live;
  install_system& system;
  pack_source& packs;
  pass_display& display;
  run_outcome& outcome;
};

struct install_tally {
  std::uint32_t installed = 0;
  std::uint32_t failed = 0;
};

class install_pass final : private extract_progress {
 public:
  // With a target the drivers are copied into that folder and not installed.
  install_pass(const install_services& services, extraction_folder& scratch,
               std::optional<std::u16string> target, install_tally& tally, std::stop_token stop);

  // Ends when no driver is due, or when installstate leaves INSTALL_RUNNING.
  void run();

  void log_times() const;

 private:
  // Where the top of a driver's pack lies unpacked, unless the extractor's exit code says why not.
  struct unpacked {
    int exit_code = SEVENZIP_OK;
    std::u16string root;
  };

  void fetch_missing_packs();
  void work(const install_job& job);
  bool wait_for_snapshot();
  bool is_wanted();
  void fail_extraction(int exit_code);

  unpacked unpack(const install_job& job);
  unpacked extract(const install_job& job);
  unpacked extract_once(const install_job& job);
  std::vector<std::u16string> folders_to_extract(const install_job& job);
  bool wait_for_pack(const install_job& job, int& attempts);

  void install(const install_job& job, std::u16string_view root);
  void copy_to_target(const install_job& job, std::u16string_view root);

  void extract_settotal(std::uint64_t total) override;
  bool extract_setcompleted(std::uint64_t completed) override;

  install_system& system_;
  pack_source& packs_;
  run_outcome& outcome_;
  live_list& live_;
  pass_items items_;
  extraction_folder& scratch_;
  const std::optional<std::u16string> target_;
  install_tally& tally_;
  const std::stop_token stop_;

  std::uint64_t extract_total_ = 0;
  std::int64_t extract_time_ = 0;  // milliseconds
  std::int64_t install_time_ = 0;
};

}  // namespace tarnel
