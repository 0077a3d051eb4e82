// The list behind the driver list window: twelve special items, then the devices and their drivers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/heap.h"
#include "matcher/matcher.h"
#include "platform/clock.h"
#include "vault/language.h"

namespace tarnel {

enum special_item : int {
  SLOT_EMPTY,
  SLOT_VIRUS_AUTORUN,
  SLOT_VIRUS_RECYCLER,
  SLOT_VIRUS_HIDDEN,
  SLOT_NODRIVERS,
  SLOT_DOWNLOAD,
  SLOT_NOUPDATES,
  SLOT_DRVDIR,
  SLOT_SNAPSHOT,
  SLOT_INDEXING,
  SLOT_EXTRACTING,
  SLOT_RESTOREPNT,  // the first item that scrolls; those before it are pinned
  RES_SLOTS,
};

// The reasons for which an item is shown.
constexpr int VIS_FILTER = 1;
constexpr int VIS_EXPANDED = 2;
constexpr int VIS_KEPT = 4;  // ticked when its group was collapsed
// On SLOT_INDEXING, in place of VIS_FILTER: the index files are being written.
constexpr int VIS_SAVING = 8;

enum item_kind : std::uint8_t {
  KIND_ALTERNATIVE,
  KIND_LEAD,    // a device's first candidate, a device without any, or a special item
  KIND_HEADER,  // the pack's name above a candidate
};

constexpr int PERMILLE_FULL = 1000;

// Pixels with 16 bits of fraction.
using fixed_y = std::int64_t;
constexpr fixed_y FIXED_PIXEL = 1 << 16;

// What an item keeps across a rescan.
struct item_state {
  std::u16string text;
  string_id textid = STR_EMPTY;  // how its installation stands
  std::int32_t error_code = 0;   // why a driver's installation failed
  std::int32_t done = 0;         // of `total`, on the install header and the indexing item
  std::int32_t total = 0;
  std::int32_t update_count = 0;  // on the download item: what the update offers (update/offers.h)
  int permille = 0;
  int visible = 0;
  bool checked = false;
  fixed_y start_y = 0;
  fixed_y y = 0;
  fixed_y target_y = 0;
  fixed_y speed = 0;  // a millisecond
};

// What the test list (Ctrl+F6) shows in place of an item's own verdicts. The item holds it, so the
// bundle's records stay as the matcher left them, and the next list is built without it.
struct sample_verdict {
  std::uint32_t status = 0;  // of the candidate, or the not-found class when the item shows none
  validity altsectscore = ALTSECT_SIGNED;
};

struct itembar : item_state {
  tarnel::devicematch* devicematch = nullptr;
  tarnel::hwidmatch* hwidmatch = nullptr;
  item_kind kind = KIND_LEAD;
  int group = 0;  // the items of one device share it
  int device_index = 0;
  std::optional<sample_verdict> sample;
};

// The verdicts that the list shows of an item: those of its candidate, or of its device when it has
// none, unless the test list stands in for them.
inline std::uint32_t item_status(const itembar& item) {
  if (item.sample) return item.sample->status;
  return item.hwidmatch ? item.hwidmatch->status : item.devicematch->status;
}
// Only a candidate can be signed: an item without one offers no valid driver.
inline validity item_validity(const itembar& item) {
  if (item.sample) return item.sample->altsectscore;
  return item.hwidmatch ? item.hwidmatch->altsectscore : ALTSECT_INVALID;
}

inline void itembar_show(itembar& item, bool shown) {
  item.visible = shown ? VIS_FILTER : 0;
}

enum class rescan_kind { keep_state, fresh };

// What the list asks of its window, on any thread and with the list locked: none of these may wait
// for the window's thread.
class list_host {
 public:
  virtual void redrawfield() = 0;
  virtual void redrawmainwnd() = 0;
  virtual void start_animation() = 0;
  virtual void request_rescan(rescan_kind kind) = 0;

 protected:
  ~list_host() = default;
};

struct manager {
  // Holds the special items only, until manager_populate.
  manager(tarnel::matcher& matches, list_host& host);

  tarnel::matcher* matcher;
  list_host* host;
  heap<itembar> items{ID_MANAGER};

  int width = 0;  // of the list window, in pixels; the window keeps both current
  int height = 0;
  tick anim_start = 0;
  int scroll_target = 0;  // where the list is scrolling by itself; 0 for nowhere

  // The item that the install pass works on, SLOT_EMPTY for none. It follows its driver into the
  // next list, and becomes SLOT_EMPTY when that list lacks it.
  int installer_curitem = SLOT_EMPTY;
  bool is_test_list = false;
};

// The items behind the special ones.
inline std::span<itembar> device_items(manager& list) {
  return std::span{list.items}.subspan(RES_SLOTS);
}
inline std::span<const itembar> device_items(const manager& list) {
  return std::span{list.items}.subspan(RES_SLOTS);
}

// Rebuilds the device items from the matcher, all hidden and unticked.
void manager_populate(manager& list);

// Sets an item's text and progress, and shows it.
void itembar_settext(manager& list, int index, std::u16string_view text, int permille);

// False when a shown driver lies in an index-only pack whose name contains the text.
bool manager_drpunused(const manager& list, std::u16string_view pack_name);

}  // namespace tarnel
