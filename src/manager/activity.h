// What the installer and the update client are doing, as far as the item list and the window
// depend on it. Any thread may read these.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/options.h"

namespace tarnel {

enum install_state : int {
  INSTALL_IDLE,
  INSTALL_RUNNING,
  INSTALL_STOPPING,
  INSTALL_FINISHED,  // until the rescan that follows the pass is shown
};

inline std::atomic<install_state> installstate = INSTALL_IDLE;

constexpr std::uint32_t INSTALLMODE_INSTALL = 1;
constexpr std::uint32_t INSTALLMODE_EXTRACT = 2;
// The next list takes over the ticks, results and places of the current one.
constexpr std::uint32_t RESCAN_KEEPSTATE = 4;

inline bit_word installmode{0};

// The options panel's tick: restart the machine after the last pass.
inline std::atomic<bool> reboot_option = false;

// Whether the update client's torrent session is running rather than paused; the client sets it
// with each status that it shows. An install pass that waits for that download has chosen its
// packs.
inline std::atomic<bool> download_running = false;

// The number on the updates item: a newer revision of the program, or 0, above a count of packs.
constexpr int UPDATE_PACK_BITS = 8;
constexpr int MAX_UPDATE_PACKS = (1 << UPDATE_PACK_BITS) - 1;

constexpr int update_revision(int count) {
  return count >> UPDATE_PACK_BITS;
}
constexpr int update_packs(int count) {
  return count & MAX_UPDATE_PACKS;
}

// Set while the update client moves files, which the folder monitors should not report.
inline std::atomic<bool> monitors_muted = false;

}  // namespace tarnel
