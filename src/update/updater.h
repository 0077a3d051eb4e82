// The update client. Its thread checks once for updates, then downloads whatever is chosen, moves
// it into place and asks for a rescan. Only that thread touches the torrent session; the others
// leave their wishes here and read copies. Windows only.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "manager/activity.h"
#include "manager/live_list.h"
#include "platform/event.h"
#include "update/download_status.h"
#include "update/estimate.h"
#include "update/offers.h"

namespace tarnel {

class torrent_session;
class updater;
class web_fetch;

// What the update client asks of the window, from its own thread and with the list unlocked.
class update_host {
 public:
  virtual void show_progress(std::int64_t done, std::int64_t total) = 0;
  // However it went, and also when an unattended one cannot begin.
  virtual void download_ended(const updater& updates) = 0;

 protected:
  ~update_host() = default;
};

// Ends a torrent session that `updater::stop` handed over.
void upd_close(std::unique_ptr<torrent_session> session);

class updater {
 public:
  updater(live_list& live, update_host& host);
  ~updater();

  // Stops a download, but waits for files that are being moved. Hands over the session, if one was
  // opened, so that closing it, which can take a while, is left to the very end.
  std::unique_ptr<torrent_session> stop();

  // For the main thread. Until it is called there is no thread, and no connection is made.
  void update_start();

  // Lets the check run, unless it has been asked for before or "update" cannot be written.
  void request_check();
  // A bundle has been built: the local packs may be others now.
  void bundle_done();

  std::vector<update_offer> offers() const;

  // Downloads the offers with these tags, in place of whatever was chosen before.
  void upd_setpriorities(std::span<const int> tags);

  // Adds the packs of these file names to the download and waits for its end, or for the stop.
  void fetch_packs(std::span<const std::u16string> names, std::stop_token stop);

  // False from the moment something is chosen until its download has ended.
  bool download_done() const;

  // "-autoupdate" chooses every offer once, without the dialog, as soon as there are any; it is
  // done then, or when the check cannot begin.
  bool is_autoupdate_pending() const { return is_autoupdate_pending_; }

 private:
  enum class outcome { finished, failed, abandoned };

  // What one download has come to.
  struct download_cycle {
    file_state state;
    std::vector<bool> asked_for;  // at any time since it began
  };

  void thread_download(std::stop_token stop);
  void torrent_init(std::stop_token stop);
  void wait_for_torrent(std::stop_token stop);
  void advance_fetch();
  bool wait_for_choice(std::stop_token stop);
  void choose_everything();

  void run_cycle(std::stop_token stop);
  outcome transfer(download_cycle& cycle, std::stop_token stop);
  bool take_choice(download_cycle& cycle);
  void deliver(const download_cycle& cycle);
  void end_cycle(const download_cycle& cycle);

  void upd_refreshstatus(download_status status);
  void show_idle_status();
  void show_status(const download_status& status);
  // More than a count: also shows or hides the download and no-drivers items to match it.
  int upd_countupdates();
  std::vector<std::u16string> local_pack_names() const;
  bool has_bundle() const;

  bool wait_for_metadata(std::stop_token stop);

  // With the mutex held.
  bool is_idle() const { return !has_new_choice_ && !is_cycle_running_; }
  bool upd_setfilepriority(std::u16string_view name);
  void upd_resume();

  live_list& live_;
  update_host& host_;
  const update_places places_;

  event downloadmangar_event_{event::reset_mode::automatic};
  std::atomic<bool> is_check_requested_ = false;
  std::atomic<bool> is_count_stale_ = false;
  std::atomic<bool> is_torrent_expected_ = false;  // started, and neither arrived nor given up
  std::atomic<bool> is_autoupdate_pending_;

  mutable std::mutex mutex_;  // guards this group
  std::condition_variable cycle_ended_;
  update_catalog files_;  // set once, by the download thread, which therefore reads it unlocked
  file_state chosen_;
  bool has_new_choice_ = false;
  bool is_cycle_running_ = false;

  // The download thread's own.
  std::unique_ptr<torrent_session> session_;
  std::unique_ptr<web_fetch> fetch_;
  time_estimate estimate_;
  tick download_starttick_ = 0;

  std::jthread thread_;
};

}  // namespace tarnel
