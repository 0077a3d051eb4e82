/*
 * Fetches the update torrent, counts what it offers and downloads what is chosen, all on one
 * worker thread. The worker sleeps until a check is requested, opens the session, waits for the
 * torrent and then runs one download cycle after another, each from a choice to the moving of its
 * files. Other threads only leave wishes: they change the choice under the mutex, or set a flag,
 * and then set the event that wakes the worker. The catalog is written by the worker alone, which
 * therefore reads it without the mutex, while others must lock. Results go out through the live
 * list, the shared download status and the host.
 */
#include "update/updater.h"

#include <algorithm>
#include <utility>

#include "core/about.h"
#include "core/addresses.h"
#include "core/log.h"
#include "core/log_lines.h"
#include "core/options.h"
#include "core/path.h"
#include "core/settings.h"
#include "core/system.h"
#include "core/text.h"
#include "core/times.h"
#include "manager/layout.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/win32.h"
#include "update/moves.h"
#include "update/torrent_session.h"
#include "update/web_fetch.h"

namespace tarnel {
namespace {

using namespace std::chrono_literals;

constexpr auto POLL_PERIOD = 500ms;
constexpr auto TRY_PERIOD = 100ms;
// With TRY_PERIOD this makes about ten seconds for each of the two waits for the torrent.
constexpr int MAX_TRIES = 100;

std::string user_agent() {
  return format_text("Tarnel/%s", REVISION_NAME);
}

// Empty when no site is set.
std::u16string torrent_address() {
  std::u16string site{options.update_url.empty() ? DEFAULT_UPDATE_SITE : options.update_url};
  // Keeps a site given with a slash at its end from getting two before the file name.
  if (site.ends_with(u'/')) site.pop_back();
  return site.empty() ? site : site + u"/TRN_Update.torrent";
}

bool wants_anything(const file_state& state) {
  return std::ranges::any_of(state.priorities, [](file_priority p) { return p != PRIORITY_NONE; });
}

}  // namespace

updater::updater(live_list& live, update_host& host)
    : live_(live),
      host_(host),
      places_{options.drp_dir, options.index_dir, options.data_dir, program_path(),
              options_files()},
      is_autoupdate_pending_(options.flags.has(FLAG_AUTOUPDATE)) {}

updater::~updater() {
  upd_close(stop());
}

std::unique_ptr<torrent_session> updater::stop() {
  if (thread_.joinable()) {
    thread_.request_stop();
    // The worker waits on the event without looking at the token, so it must be woken after the
    // stop is requested, or the join would never return.
    downloadmangar_event_.set();
    thread_.join();
  }
  // Safe to take only after the join, as the worker uses the session until it ends. The caller
  // decides when to bear the delay of closing it.
  return std::move(session_);
}

void upd_close(std::unique_ptr<torrent_session> session) {
  if (!session) return;
  log_con("Closing torrent session...");
  session.reset();
  log_con("DONE\n");
}

void updater::update_start() {
  if (thread_.joinable()) return;
  // Set before the thread starts, or an early wait_for_metadata() would take the torrent for
  // settled.
  is_torrent_expected_ = true;
  thread_ = std::jthread{[this](std::stop_token stop) { thread_download(stop); }};
}

void updater::request_check() {
  if (!is_torrent_expected_ || is_check_requested_) return;
  if (can_write(UPDATE_FOLDER)) {
    log_con("Event 1\n");
    is_check_requested_ = true;
    downloadmangar_event_.set();
    return;
  }
  // Releases whoever waits for the torrent, which will not come. The worker sleeps on until it is
  // stopped.
  is_torrent_expected_ = false;
  log_err("ERROR in request_check(): Write-protected,'%ws'\n", UPDATE_FOLDER);
  // The exchange lets the host hear of the end once, and only if an automatic update was due.
  if (is_autoupdate_pending_.exchange(false)) host_.download_ended(*this);
}

void updater::bundle_done() {
  // The offers are measured against the packs of the bundle. The flag goes up before the event, so
  // the woken worker sees it even when the check itself was requested long ago.
  is_count_stale_ = true;
  downloadmangar_event_.set();
  request_check();
}

// The check

void updater::thread_download(std::stop_token stop) {
  log_con("{thread_download\n");
  while (!is_check_requested_ && !stop.stop_requested()) downloadmangar_event_.wait();
  if (stop.stop_requested()) return;

  torrent_init(stop);
  while (wait_for_choice(stop)) run_cycle(stop);
  fetch_.reset();
  log_con(LOG_DOWNLOAD_END);
}

void updater::torrent_init(std::stop_token stop) {
  const stopwatch timing{times.chkupdate};
  const std::u16string address = torrent_address();
  if (address.empty()) {
    log_con("No update address is set; give one with -update_url:\n");
  } else {
    session_ = torrent_session::open(user_agent());
  }
  if (session_) {
    fetch_ = std::make_unique<web_fetch>(address, from_ansi(user_agent()));
    wait_for_torrent(stop);
    const int count = upd_countupdates();
    log_con(LOG_UPDATES_FOUND, update_revision(count), update_packs(count));
  } else {
    // Without a session no torrent can come, so threads in wait_for_metadata() need not sit out
    // their time.
    is_torrent_expected_ = false;
  }
  show_idle_status();
}

// A fetch that outlasts this wait goes on while the thread is idle.
void updater::wait_for_torrent(std::stop_token stop) {
  log_con("Waiting for torrent");
  for (int tries = 0; tries < MAX_TRIES && fetch_ && !stop.stop_requested(); ++tries) {
    log_con(".");
    advance_fetch();
  }
  log_con(files_.empty() ? "FAILED\n" : "DONE\n");
}

void updater::advance_fetch() {
  if (!fetch_->advance(TRY_PERIOD)) return;
  if (!fetch_->error().empty()) {
    log_con("failed to fetch '%ws': %s\n", torrent_address(), fetch_->error());
  } else if (std::optional<update_catalog> files = session_->load(fetch_->contents())) {
    // Catalog and choice change under one lock, so no other thread sees them with different
    // lengths.
    const std::lock_guard lock{mutex_};
    files_ = std::move(*files);
    chosen_ = nothing_of(files_);
  }
  fetch_.reset();
  // Cleared only after the catalog is in place, because waiting threads go on to read it. A failed
  // fetch also ends here and is not tried again.
  is_torrent_expected_ = false;
  is_count_stale_ = true;
  show_idle_status();
}

// False when the thread must end.
bool updater::wait_for_choice(std::stop_token stop) {
  while (!stop.stop_requested()) {
    if (is_count_stale_) upd_countupdates();
    // Before the first bundle every pack would seem to be missing.
    if (is_autoupdate_pending_ && !fetch_ && has_bundle()) choose_everything();
    if (!download_done()) return true;
    // While the fetch runs it is advanced in short steps, and afterwards the thread sleeps until
    // woken. The conditions above are tested anew each time, since the event does not say why it
    // was set.
    fetch_ ? advance_fetch() : downloadmangar_event_.wait();
  }
  return false;
}

void updater::choose_everything() {
  log_con("Event 1\n");
  std::vector<int> tags;
  for (const update_offer& offer : offers()) tags.push_back(offer.tag);
  // Called even without any offers: the empty choice still starts a cycle, which finishes at once
  // and so tells the host that the automatic update is over.
  upd_setpriorities(tags);
  is_autoupdate_pending_ = false;
}

// The download

void updater::run_cycle(std::stop_token stop) {
  log_con(LOG_TORRENT_START);
  download_starttick_ = tick_count();
  // Must come before the transfer, while the library does not yet have these files open.
  discard_oversized(files_);

  download_cycle cycle{nothing_of(files_), std::vector<bool>(files_.size())};
  const outcome result = transfer(cycle, stop);
  if (result == outcome::finished) {
    deliver(cycle);
  } else if (!files_.empty()) {
    log_con("The download is unfinished; what has arrived stays in '%ws'\n", UPDATE_FOLDER);
    session_->suspend();
  }
  // A pass ends with a rescan of its own, which keeps its results.
  const bool needs_rescan = installstate != INSTALL_RUNNING;
  end_cycle(cycle);
  if (result == outcome::finished) {
    run_user_command(options.finish_upd_cmd);
    if (needs_rescan) live_.lock()->host->request_rescan(rescan_kind::fresh);
  }
  // An abandoned cycle means that the updater is being stopped, and then the host is not told.
  if (result != outcome::abandoned) host_.download_ended(*this);
  log_con(LOG_TORRENT_STOP);
}

updater::outcome updater::transfer(download_cycle& cycle, std::stop_token stop) {
  // The event cuts the pause short, so a changed choice takes effect at once and not after half a
  // second.
  for (; !stop.stop_requested(); downloadmangar_event_.wait_for(POLL_PERIOD)) {
    const bool has_changed = take_choice(cycle);
    if (files_.empty()) return outcome::failed;  // The torrent has not arrived.
    // Also reached when the user takes back the whole choice during the download.
    if (!wants_anything(cycle.state)) return outcome::finished;
    if (has_changed && !session_->download(cycle.state.priorities)) return outcome::failed;

    std::optional<torrent_progress> progress = session_->poll();
    // The torrent is in the session by now: the cycle starts out wanting nothing, so this point
    // needs a choice that download() has accepted.
    if (!progress) return outcome::failed;
    cycle.state.downloaded = progress->downloaded;
    {
      const std::lock_guard lock{mutex_};
      chosen_.downloaded = std::move(progress->downloaded);
    }
    upd_refreshstatus(progress->status);
    if (is_download_complete(files_, cycle.state)) return outcome::finished;
    if (is_count_stale_) upd_countupdates();
  }
  return outcome::abandoned;
}

// False when the choice is as it was.
bool updater::take_choice(download_cycle& cycle) {
  const std::lock_guard lock{mutex_};
  // Set under the same lock that clears the new choice, so a thread in fetch_packs() finds no gap
  // between the two that looks idle.
  is_cycle_running_ = true;
  if (!std::exchange(has_new_choice_, false)) return false;
  cycle.state.priorities = chosen_.priorities;
  for (std::size_t i = 0; i < files_.size(); ++i) {
    // Marks are only added. A file that was chosen and then dropped stays marked, so that its
    // partial download is removed at the end.
    if (chosen_.priorities[i] != PRIORITY_NONE) cycle.asked_for[i] = true;
  }
  return true;
}

void updater::deliver(const download_cycle& cycle) {
  log_con("-torrent_finished\n");
  // Comes first, since Windows does not let files be moved while the library holds them open.
  session_->finish();
  monitors_muted = true;
  upd_movefiles(files_, cycle.state, local_pack_names(), places_);
  remove_leftovers(files_, cycle.asked_for);
}

void updater::end_cycle(const download_cycle& cycle) {
  // Undone here, on the path that every cycle takes, and not in deliver().
  monitors_muted = false;
  show_idle_status();
  // Stands before the lock because it takes the same mutex itself, through offers().
  upd_countupdates();

  // What was chosen too late for this download stays chosen, for the next.
  const std::lock_guard lock{mutex_};
  for (std::size_t i = 0; i < files_.size(); ++i) {
    // If pack 5 was in this download and pack 9 was chosen after the last look, 5 is cleared and 9
    // stays, which starts another cycle. Clearing after a failure too keeps the worker from
    // repeating it endlessly.
    if (cycle.state.priorities[i] != PRIORITY_NONE) chosen_.priorities[i] = PRIORITY_NONE;
    chosen_.downloaded[i] = 0;
  }
  has_new_choice_ = wants_anything(chosen_);
  is_cycle_running_ = false;
  cycle_ended_.notify_all();
}

// What the user sees

void updater::upd_refreshstatus(download_status status) {
  status.elapsed = milliseconds_since(download_starttick_);
  status.remaining =
      estimate_.update(status.downloadspeed, status.downloadsize - status.downloaded);
  // Compared with the last status shown, so the line is logged when the last peer leaves and not
  // at every poll. It must therefore precede show_status().
  if (status.peersconnected == 0 && downloadstatus.load().peersconnected != 0 &&
      status.downloaded < status.downloadsize) {
    log_con("No peer is connected any more; waiting for one\n");
  }
  show_status(status);
  host_.show_progress(status.downloaded, status.downloadsize);
}

void updater::show_idle_status() {
  // A fresh record has its session paused, which makes show_status() clear download_running.
  download_status status;
  if (!session_) {
    status.errortext = STR_DWN_ERRSES;
  } else if (files_.empty()) {
    status.errortext = STR_DWN_ERRTOR;
  } else {
    status.statustext = STR_TR_ST4;
  }
  show_status(status);
}

void updater::show_status(const download_status& status) {
  downloadstatus.store(status);
  download_running = !status.sessionpaused;
  const auto list = live_.lock();
  list->items[SLOT_DOWNLOAD].permille =
      status.downloadsize == 0
          ? 0
          : static_cast<int>(status.downloaded * PERMILLE_FULL / status.downloadsize);
  list->host->redrawfield();
}

int updater::upd_countupdates() {
  // Lowered before the counting, so that a bundle that arrives meanwhile raises it again and is
  // not missed.
  is_count_stale_ = false;
  if (files_.empty()) return 0;
  // Counted before the list is locked, since offers() locks it too.
  const int count = count_updates(offers(), options.flags.has(FLAG_ONLYUPDATES));
  const auto list = live_.lock();
  if (count != 0) list->items[SLOT_NODRIVERS].visible = 0;
  list->items[SLOT_DOWNLOAD].visible = count != 0 ? VIS_FILTER : 0;
  list->items[SLOT_DOWNLOAD].update_count = count;
  manager_setpos(*list);
  return count;
}

// Copied, because a rescan frees the bundle that holds them.
std::vector<std::u16string> updater::local_pack_names() const {
  std::vector<std::u16string> names;
  const auto list = live_.lock();
  for (const driverpack& pack : list->matcher->collection.packs) {
    // An index-only entry has no pack on the stick, so its name must not pass for a local one.
    if (pack.type != pack_type::index_only) names.push_back(pack.name);
  }
  return names;
}

// A loaded collection holds at least the pack of the loose drivers.
bool updater::has_bundle() const {
  return !live_.lock()->matcher->collection.packs.empty();
}

// The other threads' wishes

std::vector<update_offer> updater::offers() const {
  std::unique_lock lock{mutex_};
  const update_catalog files = files_;
  const file_state state = chosen_;
  // The copies let the mutex go before the live list is locked, so the two are not held together
  // here.
  lock.unlock();
  return list_offers(files, state, local_pack_names(), places_);
}

void updater::upd_setpriorities(std::span<const int> tags) {
  const std::lock_guard lock{mutex_};
  // Replaces the whole choice, whereas upd_setfilepriority() adds to it.
  chosen_.priorities = priorities_for(files_, tags);
  upd_resume();
}

void updater::fetch_packs(std::span<const std::u16string> names, std::stop_token stop) {
  if (!wait_for_metadata(stop)) return;
  std::unique_lock lock{mutex_};
  bool is_any_offered = false;
  // The operator does not stop at the first success, so each name gets its priority.
  for (const std::u16string& name : names) is_any_offered |= upd_setfilepriority(name);
  if (!is_any_offered) return;

  upd_resume();
  log_con("{{{{{{{{\n");
  // A wait that takes the token uses std::stop_callback, which can hang with GCC 12 on Windows.
  while (!is_idle() && !stop.stop_requested()) cycle_ended_.wait_for(lock, TRY_PERIOD);
  log_con("{}}}}}}}}}\n");
}

bool updater::download_done() const {
  const std::lock_guard lock{mutex_};
  return is_idle();
}

// False when stopped.
bool updater::wait_for_metadata(std::stop_token stop) {
  if (!is_torrent_expected_) return true;
  log_con("Waiting for torrent");
  for (int tries = 0; tries < MAX_TRIES && is_torrent_expected_ && !stop.stop_requested();
       ++tries) {
    log_con("*");
    std::this_thread::sleep_for(TRY_PERIOD);
  }
  log_con(is_torrent_expected_ ? "FAILED\n" : "DONE\n");
  // A torrent that did not come in time is no reason to stop: the caller goes on and finds that no
  // pack is offered.
  return !stop.stop_requested();
}

bool updater::upd_setfilepriority(std::u16string_view name) {
  // The caller must hold the mutex. The search does not end at a match, so packs of the same name
  // in several folders are all chosen.
  bool is_offered = false;
  for (std::size_t i = 0; i < files_.size(); ++i) {
    if (files_[i].group != file_group::pack || !equals_nocase(name_part(files_[i].path), name)) {
      continue;
    }
    log_con("%ws,%d\n", name, PRIORITY_PACK);
    chosen_.priorities[i] = PRIORITY_PACK;
    is_offered = true;
  }
  if (!is_offered) log_con("No update torrent offers '%ws'\n", name);
  return is_offered;
}

void updater::upd_resume() {
  if (is_idle()) log_con("torrent_resume\n");
  // The caller holds the mutex. The flag must be up before the event is set, or the worker could
  // wake, find nothing new and sleep again.
  has_new_choice_ = true;
  downloadmangar_event_.set();
}

}  // namespace tarnel
