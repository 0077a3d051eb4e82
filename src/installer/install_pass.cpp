#include "installer/install_pass.h"

#include <algorithm>

#include "core/log.h"
#include "core/log_lines.h"
#include "core/options.h"
#include "installer/driver_files.h"
#include "manager/activity.h"

namespace tarnel {
namespace {

using namespace std::chrono_literals;

constexpr int MAX_RETRIES = 60;  // each second of waiting for a pack counts as one
constexpr int MILLISECONDS_PER_SECOND = 1000;
// The rest of an item's bar stands for the installation.
constexpr int EXTRACTED_PERMILLE = 900;

bool is_running() {
  return installstate == INSTALL_RUNNING;
}

void add_once(std::vector<std::u16string>& texts, const std::u16string& text) {
  if (std::ranges::find(texts, text) == texts.end()) texts.push_back(text);
}

// Only ever among files that this run has extracted, which loose drivers are not.
void thin_out(const install_job& job, std::u16string_view root) {
  if (options.flags.has(FLAG_DELEXTRAINFS) && !job.is_loose()) removeextrainfs(job.inf_in(root));
}

}  // namespace

install_pass::install_pass(const install_services& services, extraction_folder& scratch,
                           std::optional<std::u16string> target, install_tally& tally,
                           std::stop_token stop)
    : system_(services.system),
      packs_(services.packs),
      outcome_(services.outcome),
      live_(services.live),
      items_(services.live, services.display),
      scratch_(scratch),
      target_(std::move(target)),
      tally_(tally),
      stop_(std::move(stop)) {}

void install_pass::run() {
  fetch_missing_packs();
  if (is_running() && items_.take_restore_point()) {
    items_.finish_restore_point(wait_for_snapshot() && system_.create_restore_point());
  }
  // Every driver that is taken ends unticked, so this ends too.
  while (is_running()) {
    const std::optional<install_job> job = items_.take_driver();
    if (!job) break;
    work(*job);
  }
}

void install_pass::log_times() const {
  log_con("Exctract: %ld secs\n", extract_time_ / MILLISECONDS_PER_SECOND);
  log_con(LOG_INSTALL_TIME, install_time_ / MILLISECONDS_PER_SECOND);
}

void install_pass::fetch_missing_packs() {
  std::vector<std::u16string> names;
  for (const install_job& job : items_.due_jobs()) {
    if (job.index_only) add_once(names, job.pack_name);
  }
  if (!names.empty() && is_running()) packs_.fetch_packs(names, stop_);
}

void install_pass::work(const install_job& job) {
  if (!has_plain_names(job)) {
    log_err("ERROR in install_pass::work(): unsafe name in '%ws'\n", job.inf_in(job.pack_path()));
    return fail_extraction(SEVENZIP_BAD_COMMAND);
  }
  if (target_ && path_exists(job.inf_in(*target_))) {
    log_con("Already unpacked(%ws)\n", job.inf_in(*target_));
    return items_.finish_driver(STR_EXTR_OK);
  }

  const auto [exit_code, root] = unpack(job);
  if (!is_wanted()) {
    items_.show_stopped();
  } else if (exit_code != SEVENZIP_OK) {
    fail_extraction(exit_code);
  } else if (target_) {
    thin_out(job, root);
    copy_to_target(job, root);
  } else {
    install(job, root);
    thin_out(job, root);
  }
}

// The system's code for a restore point or a driver (its class and co-installers too) runs in this
// process, and a crash there ends it. False when the pass is stopped meanwhile.
bool install_pass::wait_for_snapshot() {
  return live_.wait_for_snapshot(stop_);
}

bool install_pass::is_wanted() {
  return is_running() && items_.is_ticked();
}

void install_pass::fail_extraction(int exit_code) {
  ++tally_.failed;
  items_.finish_driver(STR_EXTR_FAILED, exit_code);
  log_err("ERROR: extraction failed\n");
}

install_pass::unpacked install_pass::unpack(const install_job& job) {
  items_.set_state(target_ ? STR_EXTR_EXTRACTING : STR_INST_EXTRACT, 0);
  if (job.is_loose()) {
    log_con("Unpacked '%ws'\n", job.pack_folder);
    return {.root = job.pack_folder};
  }
  if (const std::optional<std::u16string> root = scratch_.find(job)) {
    log_con("Already unpacked(%ws)\n", job.inf_in(*root));
    return {.root = *root};
  }

  const tick start = tick_count();
  unpacked result = extract(job);
  const std::int32_t time = milliseconds_since(start);
  extract_time_ += time;
  log_con("Ret %d, %ld secs\n", result.exit_code, time / MILLISECONDS_PER_SECOND);
  return result;
}

install_pass::unpacked install_pass::extract(const install_job& job) {
  unpacked result{.exit_code = SEVENZIP_STOPPED, .root = {}};
  int attempts = 0;
  while (attempts <= MAX_RETRIES && is_wanted()) {
    result = extract_once(job);
    if (result.exit_code == SEVENZIP_OK || job.index_only) break;
    if (result.exit_code != SEVENZIP_FATAL) {
      ++attempts;
    } else if (!wait_for_pack(job, attempts)) {
      break;
    }
  }
  return result;
}

install_pass::unpacked install_pass::extract_once(const install_job& job) {
  std::vector<std::u16string> folders = folders_to_extract(job);
  std::optional<extraction_site> site = scratch_.make_site(folders);
  if (!site) return {.exit_code = SEVENZIP_FATAL, .root = {}};

  const std::u16string root = site->root;
  const int exit_code = system_.extract(extraction_of(job, folders, root), *this);
  if (exit_code != SEVENZIP_OK) return {.exit_code = exit_code, .root = {}};
  scratch_.add(std::move(*site), job.pack_path(), std::move(folders));

  // To 7-Zip, a folder that the pack lacks is no error.
  if (path_exists(job.inf_in(root))) return {.root = root};
  log_err("ERROR in install_pass::extract_once(): '%ws' is missing\n", job.inf_in(job.pack_path()));
  return {.exit_code = SEVENZIP_FATAL, .root = {}};
}

// A solid pack is slow to read, so one run serves all of its drivers that are due.
std::vector<std::u16string> install_pass::folders_to_extract(const install_job& job) {
  std::vector<std::u16string> folders{job.inf_folder};
  for (const install_job& other : items_.due_jobs()) {
    if (other.pack_path() == job.pack_path() && has_plain_names(other) && !scratch_.find(other)) {
      add_once(folders, other.inf_folder);
    }
  }
  return folders;
}

// Installing a USB driver takes the stick away for a moment. True when the pack was gone and is
// back, which makes another attempt worth while.
bool install_pass::wait_for_pack(const install_job& job, int& attempts) {
  log_con("Error, checking for driverpack availability...");
  if (path_exists(job.pack_path())) return false;

  log_con(LOG_WAITING_FOR_PACKS);
  bool is_back = false;
  while (!is_back && attempts < MAX_RETRIES && is_wanted()) {
    log_con(".");
    ++attempts;
    system_.pause(1s, stop_);
    is_back = path_exists(job.pack_path());
  }
  log_con("OK\n");
  return is_back;
}

void install_pass::install(const install_job& job, std::u16string_view root) {
  if (!wait_for_snapshot()) return items_.show_stopped();
  const std::u16string inf = job.inf_in(root);
  log_con("Install32 '%ws','%ws'\n", job.hwid, inf);
  items_.set_state(STR_INST_INSTALL, EXTRACTED_PERMILLE);

  const tick start = tick_count();
  const install_result result = system_.driver_install(job.hwid, inf, scratch_);
  const std::int32_t time = milliseconds_since(start);
  install_time_ += time;
  ++(result.installed() ? tally_.installed : tally_.failed);
  log_con("Ret %d(0x%X),%s,%ld secs\n\n", result.code, result.code, result.reboot ? "rb" : "norb",
          time / MILLISECONDS_PER_SECOND);

  if (!is_running()) return items_.show_stopped();
  if (result.reboot) outcome_.restart_needed();
  if (result.installed())
    return items_.finish_driver(result.reboot ? STR_INST_REBOOT : STR_INST_OK);
  items_.finish_driver(STR_INST_FAILED, result.code);
  log_err("ERROR: installation failed\n");
}

void install_pass::copy_to_target(const install_job& job, std::u16string_view root) {
  if (copy_driver(job, root, *target_, [this] { return is_wanted(); })) {
    items_.finish_driver(STR_EXTR_OK);
  } else if (is_wanted()) {
    fail_extraction(SEVENZIP_FATAL);
  } else {
    items_.show_stopped();
  }
}

void install_pass::extract_settotal(std::uint64_t total) {
  extract_total_ = total;
}

bool install_pass::extract_setcompleted(std::uint64_t completed) {
  if (!is_wanted()) return false;
  const int full = target_ ? PERMILLE_FULL : EXTRACTED_PERMILLE;
  const std::uint64_t share =
      extract_total_ == 0 ? 0 : std::min(completed, extract_total_) * full / extract_total_;
  items_.set_progress(static_cast<int>(share));
  return true;
}

}  // namespace tarnel
