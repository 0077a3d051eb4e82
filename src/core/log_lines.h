// Log lines that mark the steps of a run. Technicians' scripts watch the console for them and the
// end-to-end tests wait for them, reading this very file (tests/e2e/harness.py): never change
// their texts, only add lines.
#pragma once

#include <string_view>

namespace tarnel {

// The log file's first and last lines.
constexpr std::string_view LOG_HEADER = "{start logging\n%s (%d.%d.%d)\n\n";
constexpr std::string_view LOG_FOOTER = "}stop logging";

// A bundle is built (the shown one and the one being built), handed over or dropped.
constexpr std::string_view LOG_BUILD_START = "*** START *** %d,%d\n";
constexpr std::string_view LOG_BUILD_FINISH = "*** FINISH ***\n\n";
constexpr std::string_view LOG_BUILD_CANCEL = "*** CANCEL ***\n\n";

// The window takes up a new bundle, and the driver being installed keeps its place in it.
constexpr std::string_view LOG_SYNC_BEGIN = "{Sync...\n";
constexpr std::string_view LOG_SYNC_END = "}Sync\n";
constexpr std::string_view LOG_CURRENT_ITEM_MOVED = "Act %d -> %d\n";

// The system reports a device change (its two message words).
constexpr std::string_view LOG_DEVICE_CHANGE = "WM_DEVICECHANGE(%x,%x)\n";

// The install pass.
constexpr std::string_view LOG_WAITING_FOR_PACKS = "Waiting for driverpacks to become available.";
constexpr std::string_view LOG_INSTALL_TIME = "Install: %ld secs\n";
constexpr std::string_view LOG_AUTOINSTALL_RESCAN = "Autoinstall rescan: %d found\n";
constexpr std::string_view LOG_AUTOCLICKER_FIRED = "Autoclicker fired\n";
constexpr std::string_view LOG_CRASHED = "!!! Crashed %d!!!\n";

// The update client.
constexpr std::string_view LOG_TORRENT_START = "{torrent_start\n";
constexpr std::string_view LOG_TORRENT_STOP = "}torrent_stop\n";
constexpr std::string_view LOG_UPDATES_FOUND =
    "Latest version: R%d\nUpdated driverpacks available: %d\n";
constexpr std::string_view LOG_DOWNLOAD_END = "}thread_download\n";

}  // namespace tarnel
