// The BitTorrent session with its one torrent: the only code that sees libtorrent. What goes wrong
// is logged, and no exception comes out. For one thread at a time. Windows only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "update/download_status.h"
#include "update/offers.h"

namespace tarnel {

struct torrent_progress {
  download_status status;  // all but its two times
  std::vector<std::int64_t> downloaded;
};

class torrent_session {
 public:
  // Null when the library cannot start.
  static std::unique_ptr<torrent_session> open(std::string_view user_agent);
  ~torrent_session();

  // Takes the bytes of a .torrent file. Nothing when it is damaged or names an unsafe path.
  std::optional<update_catalog> load(std::string_view torrent_file);

  // Starts the download into "update", on top of what lies there, or changes what it fetches.
  [[nodiscard]] bool download(const file_priorities& priorities);

  // Logs what has happened since the last call. Nothing when the download cannot go on, as on a
  // full disk.
  std::optional<torrent_progress> poll();

  // Both end the download. After the first its files are closed and may be moved; the second keeps
  // everything for a later one.
  void finish();
  void suspend();

 private:
  struct library;
  explicit torrent_session(std::unique_ptr<library> parts);

  std::unique_ptr<library> lt_;
};

}  // namespace tarnel
