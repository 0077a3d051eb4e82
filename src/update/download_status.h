// How the update download stands, as the updates item, the download popup and the update dialog
// show it. Only the update client writes it.
#pragma once

#include <cstdint>

#include "core/guarded.h"
#include "vault/language.h"

namespace tarnel {

struct download_status {
  std::int64_t downloaded = 0;  // bytes
  std::int64_t downloadsize = 0;
  std::int64_t uploaded = 0;
  std::int64_t elapsed = 0;  // milliseconds
  std::int64_t remaining = 0;
  // Rows, not texts: the language may change while the record stands.
  string_id statustext = STR_EMPTY;
  string_id errortext = STR_EMPTY;
  int uploadspeed = 0;  // bytes a second
  int downloadspeed = 0;
  int seedstotal = 0;
  int seedsconnected = 0;
  int peerstotal = 0;
  int peersconnected = 0;
  std::int64_t wasted = 0;
  std::int64_t wastedhashfailed = 0;
  bool sessionpaused = true;
  bool torrentpaused = false;
};

inline guarded<download_status> downloadstatus;

}  // namespace tarnel
