// Scripts outside the project wait for these lines, so their texts never change.
#include <gtest/gtest.h>

#include <iterator>
#include <string_view>
#include <vector>

#include "core/log_lines.h"
#include "core/option_texts.h"

namespace tarnel {
namespace {

TEST(log_lines, keep_their_texts) {
  struct pinned {
    std::string_view name;
    std::string_view line;
    std::string_view text;
  };
  const pinned lines[] = {
      {"LOG_HEADER", LOG_HEADER, "{start logging\n%s (%d.%d.%d)\n\n"},
      {"LOG_FOOTER", LOG_FOOTER, "}stop logging"},
      {"LOG_BUILD_START", LOG_BUILD_START, "*** START *** %d,%d\n"},
      {"LOG_BUILD_FINISH", LOG_BUILD_FINISH, "*** FINISH ***\n\n"},
      {"LOG_BUILD_CANCEL", LOG_BUILD_CANCEL, "*** CANCEL ***\n\n"},
      {"LOG_SYNC_BEGIN", LOG_SYNC_BEGIN, "{Sync...\n"},
      {"LOG_SYNC_END", LOG_SYNC_END, "}Sync\n"},
      {"LOG_CURRENT_ITEM_MOVED", LOG_CURRENT_ITEM_MOVED, "Act %d -> %d\n"},
      {"LOG_DEVICE_CHANGE", LOG_DEVICE_CHANGE, "WM_DEVICECHANGE(%x,%x)\n"},
      {"LOG_WAITING_FOR_PACKS", LOG_WAITING_FOR_PACKS,
       "Waiting for driverpacks to become available."},
      {"LOG_INSTALL_TIME", LOG_INSTALL_TIME, "Install: %ld secs\n"},
      {"LOG_AUTOINSTALL_RESCAN", LOG_AUTOINSTALL_RESCAN, "Autoinstall rescan: %d found\n"},
      {"LOG_AUTOCLICKER_FIRED", LOG_AUTOCLICKER_FIRED, "Autoclicker fired\n"},
      {"LOG_CRASHED", LOG_CRASHED, "!!! Crashed %d!!!\n"},
      {"LOG_TORRENT_START", LOG_TORRENT_START, "{torrent_start\n"},
      {"LOG_TORRENT_STOP", LOG_TORRENT_STOP, "}torrent_stop\n"},
      {"LOG_UPDATES_FOUND", LOG_UPDATES_FOUND,
       "Latest version: R%d\nUpdated driverpacks available: %d\n"},
      {"LOG_DOWNLOAD_END", LOG_DOWNLOAD_END, "}thread_download\n"},
  };
  for (const auto& [name, line, text] : lines) EXPECT_EQ(line, text) << name;

  // A line added to the header is pinned here too.
  constexpr std::string_view DECLARATION = "std::string_view ";
  const std::string_view source = log_lines_source();
  std::vector<std::string_view> names;
  for (auto at = source.find(DECLARATION); at != source.npos; at = source.find(DECLARATION, at)) {
    at += DECLARATION.size();
    names.push_back(source.substr(at, source.find(' ', at) - at));
  }
  ASSERT_EQ(names.size(), std::size(lines));
  for (std::size_t at = 0; at < names.size(); ++at) EXPECT_EQ(names[at], lines[at].name);
}

}  // namespace
}  // namespace tarnel
