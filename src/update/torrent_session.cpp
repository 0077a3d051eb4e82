/*
 * Runs the one update torrent in a libtorrent session and translates between the library's types
 * and those of the updater. A session is opened once, load() parses the torrent into a catalog,
 * and then download() and poll() alternate until finish() or suspend() takes the torrent out
 * again, after which download() may add it anew. Catalog, priorities and progress all use the
 * library's file order, so one index means the same file in each. Calls into the library run
 * inside attempt(), which turns an exception into a log line and a plain failure.
 */
#include "update/torrent_session.h"

#include <libtorrent/add_torrent_params.hpp>
#include <libtorrent/alert_types.hpp>
#include <libtorrent/enum_net.hpp>
#include <libtorrent/posix_disk_io.hpp>
#include <libtorrent/session.hpp>
#include <libtorrent/session_params.hpp>
#include <libtorrent/torrent_info.hpp>
#include <libtorrent/torrent_status.hpp>

#include <algorithm>
#include <limits>

#include "core/addresses.h"
#include "core/log.h"
#include "core/options.h"
#include "platform/codepage.h"

namespace tarnel {
namespace {

using setting = lt::settings_pack;

// The storage category does more than fill the log: it lets through the alerts that
// wait_for_removal() waits for. Without it each finish() would run into the time limit.
constexpr lt::alert_category_t LOGGED_ALERTS =
    lt::alert_category::error | lt::alert_category::storage | lt::alert_category::tracker |
    lt::alert_category::ip_block | lt::alert_category::performance_warning |
    lt::alert_category::dht;

constexpr lt::seconds FLUSH_PATIENCE{120};
// The program's exit waits this long for a tracker that does not answer the goodbye.
constexpr int GOODBYE_SECONDS = 1;

// The library reports most failures by throwing.
template <typename Step>
bool attempt(std::string_view purpose, Step step) {
  // Success means only that nothing was thrown. A step that returns early still counts, so a
  // caller that needs more must look at what the step has set.
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    log_con("failed to %s: %s\n", purpose, error.what());
    return false;
  }
}

lt::session_params session_parameters(std::string_view user_agent) {
  lt::session_params parameters;
  // The default maps files into memory, and a 32-bit process has no room for a large pack.
  parameters.disk_io_constructor = lt::posix_disk_io_constructor;

  // Local peer discovery, UPnP, NAT-PMP and the DHT are on by default.
  setting& settings = parameters.settings;
  settings.set_str(setting::peer_fingerprint, "-LT1000-");
  settings.set_str(setting::user_agent, std::string{user_agent});
  settings.set_bool(setting::always_send_user_agent, true);
  settings.set_str(setting::listen_interfaces,
                   format_text("0.0.0.0:%d,[::]:%d", options.port, options.port));
  // When the chosen port is taken, the library does not go on to try the ports after it.
  settings.set_int(setting::max_retry_port_bind, 0);
  settings.set_str(setting::dht_bootstrap_nodes, std::string{DHT_ROUTERS});
  settings.set_bool(setting::dht_privacy_lookups, true);
  settings.set_int(setting::stop_tracker_timeout, GOODBYE_SECONDS);
  settings.set_int(setting::alert_mask, LOGGED_ALERTS);
  return parameters;
}

// Windows XP does not mark its adapters as having IPv4, and the library then takes them for down.
void listen_on_each_address(lt::session& session) {
  // Names each IPv4 address of the machine in place of the wildcard. When none is found, the
  // session keeps the setting it had.
  lt::io_context context;
  lt::error_code error;
  std::string addresses;
  for (const lt::ip_interface& adapter : lt::enum_net_interfaces(context, error)) {
    const lt::address& address = adapter.interface_address;
    if (!address.is_v4() || address.is_unspecified()) continue;
    addresses += format_text("%s:%d,", address.to_string(), options.port);
  }
  if (addresses.empty()) return;
  // Each address was added with a comma behind it, and the last one must go. The string is known
  // not to be empty here.
  addresses.pop_back();
  setting settings;
  settings.set_str(setting::listen_interfaces, addresses);
  // A settings pack changes only what it holds, so everything from session_parameters() stays in
  // force.
  session.apply_settings(std::move(settings));
}

// The library owns the alerts and frees them at the next pop, so a batch must be dealt with before
// another is taken.
std::vector<lt::alert*> take_alerts(lt::session& session) {
  std::vector<lt::alert*> alerts;
  session.pop_alerts(&alerts);
  return alerts;
}

void log_alerts(lt::session& session) {
  for (const lt::alert* alert : take_alerts(session)) {
    if (const auto* failure = lt::alert_cast<lt::listen_failed_alert>(alert)) {
      log_con("failed to open listen socket: %s\n", from_utf8(failure->error.message()));
    } else {
      log_con("Torrent: %s | %s\n", alert->what(), from_utf8(alert->message()));
    }
  }
}

// The removal ends with the deletion of the file that held parts of unwanted neighbours.
bool wait_for_removal(lt::session& session) {
  // Success and failure of the deletion both end the wait, since either shows that the removal is
  // over. Other alerts that arrive meanwhile are taken and dropped without being logged.
  const auto ends_removal = [](const lt::alert* alert) {
    return alert->type() == lt::torrent_deleted_alert::alert_type ||
           alert->type() == lt::torrent_delete_failed_alert::alert_type;
  };
  const lt::time_point deadline = lt::clock_type::now() + FLUSH_PATIENCE;
  while (lt::clock_type::now() < deadline) {
    // Returns for any alert, hence the loop. The time is measured against one deadline, so a
    // stream of other alerts cannot prolong the wait.
    session.wait_for_alert(deadline - lt::clock_type::now());
    if (std::ranges::any_of(take_alerts(session), ends_removal)) return true;
  }
  return false;
}

update_catalog catalog_of(const lt::file_storage& storage) {
  constexpr auto NO_CONTENTS = lt::file_storage::flag_pad_file | lt::file_storage::flag_symlink;
  update_catalog files;
  for (const lt::file_index_t index : storage.file_range()) {
    std::u16string path = from_utf8(storage.file_path(index));
    // Padding and links keep their place in the catalog, because leaving them out would shift the
    // indexes of all files behind them. As unused files they are never given a priority.
    const file_group group =
        storage.file_flags(index) & NO_CONTENTS ? file_group::unused : group_of(path);
    files.push_back({std::move(path), storage.file_size(index), group});
  }
  return files;
}

int bytes_a_second(int kilobytes) {
  constexpr int KILOBYTE = 1024;
  // Clamped before the multiplication, which could otherwise overflow: 500 gives 512000, a
  // negative number gives 0, and anything above 2097151 gives 2147482624.
  return std::clamp(kilobytes, 0, std::numeric_limits<int>::max() / KILOBYTE) * KILOBYTE;
}

download_status status_of(const lt::torrent_status& torrent) {
  return {.downloaded = torrent.total_wanted_done,
          .downloadsize = torrent.total_wanted,
          .uploaded = torrent.total_payload_upload,
          .statustext = static_cast<string_id>(STR_TR_ST0 + static_cast<int>(torrent.state)),
          .uploadspeed = torrent.upload_payload_rate,
          .downloadspeed = torrent.download_payload_rate,
          .seedstotal = torrent.list_seeds,
          .seedsconnected = torrent.num_seeds,
          .peerstotal = torrent.list_peers,
          .peersconnected = torrent.num_peers,
          .wasted = torrent.total_redundant_bytes,
          .wastedhashfailed = torrent.total_failed_bytes,
          .sessionpaused = false,
          .torrentpaused = static_cast<bool>(torrent.flags & lt::torrent_flags::paused)};
}

}  // namespace

// The torrent is in the session only while it downloads. Each download so begins with a check of
// what is on the disk, and the library remembers nothing of files that have been moved away.
struct torrent_session::library {
  explicit library(std::string_view user_agent) : session(session_parameters(user_agent)) {}

  lt::session session;
  std::shared_ptr<const lt::torrent_info> metadata;
  // Valid only between download() and the end of that download, which is how the methods tell
  // whether the torrent is in the session.
  lt::torrent_handle update_torrent;
};

torrent_session::torrent_session(std::unique_ptr<library> parts) : lt_(std::move(parts)) {}

// Defined here, where library is a complete type, as the unique_ptr needs that to delete it.
torrent_session::~torrent_session() = default;

std::unique_ptr<torrent_session> torrent_session::open(std::string_view user_agent) {
  std::unique_ptr<torrent_session> opened;
  attempt("start the torrent session", [&] {
    auto parts = std::make_unique<library>(user_agent);
    lt::session& session = parts->session;
    // The addresses are named one by one only when the wildcard did not work. A session that still
    // does not listen is kept, since it can connect outwards.
    if (!session.is_listening()) listen_on_each_address(session);
    const bool is_listening = session.is_listening();
    log_alerts(session);
    log_con("Listen port: %d (%s)\nDownload limit: %dKb\nUpload limit: %dKb\n",
            session.listen_port(), is_listening ? "connected" : "disconnected", options.downlimit,
            options.uplimit);
    // Comes last, so that an exception in any step before it leaves the result null.
    opened.reset(new torrent_session{std::move(parts)});
  });
  return opened;
}

std::optional<update_catalog> torrent_session::load(std::string_view torrent_file) {
  update_catalog files;
  const bool is_loaded = attempt("add torrent", [&] {
    lt_->metadata = std::make_shared<const lt::torrent_info>(torrent_file, lt::from_span);
    files = catalog_of(lt_->metadata->files());
  });
  if (!is_loaded) return std::nullopt;
  // One unsafe path rejects the whole torrent. download() may follow only a load that returned a
  // catalog.
  const auto unsafe = std::ranges::find_if_not(files, is_safe_torrent_path, &update_file::path);
  if (unsafe == files.end()) return files;
  log_con("failed to add torrent: unsafe path '%ws'\n", unsafe->path);
  return std::nullopt;
}

bool torrent_session::download(const file_priorities& priorities) {
  return attempt("start the download", [&] {
    std::vector<lt::download_priority_t> levels;
    // The enum's values are handed over as the library's own levels, so PRIORITY_NONE must stay 0,
    // which means not to download, and a higher value must mean more urgent.
    for (const file_priority priority : priorities) levels.emplace_back(priority);

    if (!lt_->update_torrent.is_valid()) {
      lt::add_torrent_params torrent;
      // The library wants a torrent_info that it may change, so it gets a copy and the metadata
      // here stays fit for the next download.
      torrent.ti = std::make_shared<lt::torrent_info>(*lt_->metadata);
      torrent.save_path = to_utf8(UPDATE_FOLDER);
      // Replaces the default flags, among them automatic management, so the library's queue does
      // not start the torrent before the priorities are set below.
      torrent.flags = lt::torrent_flags::paused;
      torrent.file_priorities = levels;
      torrent.download_limit = bytes_a_second(options.downlimit);
      torrent.upload_limit = bytes_a_second(options.uplimit);
      lt_->update_torrent = lt_->session.add_torrent(std::move(torrent));
    }
    // This disk backend learns the priorities only here, never from the parameters above.
    lt_->update_torrent.prioritize_files(levels);
    lt_->update_torrent.resume();
  });
}

std::optional<torrent_progress> torrent_session::poll() {
  std::optional<torrent_progress> progress;
  attempt("read the torrent's status", [&] {
    const lt::torrent_status torrent = lt_->update_torrent.status({});
    // Comes before the test for failure, so that the alert that tells the reason still reaches the
    // log.
    log_alerts(lt_->session);
    // After a failed write the library stops asking for pieces, and only uploads.
    if (torrent.errc || torrent.flags & lt::torrent_flags::upload_mode) return;
    // Counts only whole pieces that have passed their check, which is what file_state promises.
    progress = {status_of(torrent),
                lt_->update_torrent.file_progress(lt::torrent_handle::piece_granularity)};
  });
  return progress;
}

void torrent_session::finish() {
  if (!lt_->update_torrent.is_valid()) return;
  attempt("flush the cache", [&] {
    log_con("Flushing cache...");
    // The handle is emptied before the call, so even a removal that throws leaves the way open for
    // a new download.
    lt_->session.remove_torrent(std::exchange(lt_->update_torrent, {}),
                                lt::session::delete_partfile);
    log_con(wait_for_removal(lt_->session) ? "done\n" : "time out\n");
  });
}

void torrent_session::suspend() {
  if (!lt_->update_torrent.is_valid()) return;
  attempt("stop the download",
          [&] { lt_->session.remove_torrent(std::exchange(lt_->update_torrent, {})); });
}

}  // namespace tarnel
