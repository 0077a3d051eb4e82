#include "manager/handover.h"

#include <deque>
#include <optional>
#include <unordered_map>

#include "core/log.h"
#include "core/log_lines.h"
#include "core/options.h"
#include "manager/activity.h"
#include "manager/layout.h"
#include "manager/selection.h"
#include "matcher/report.h"

namespace tarnel {
namespace {

// A list this short has no devices yet worth comparing.
constexpr int LONGEST_UNREPORTED_LIST = 20;

std::u16string device_text(const manager& list, const itembar& item, text_offset device::*field) {
  return state_text(list.matcher->state, item.devicematch->device->*field);
}

// Equal for the same model line of the same pack, offered to the same device.
std::u16string driver_key(const manager& list, const itembar& item) {
  const hwidmatch& candidate = *item.hwidmatch;
  std::u16string device = device_text(list, item, &device::instanceid);
  if (device.empty()) device = device_text(list, item, &device::devicedesc);
  return format_text(u"%d|%X|%s|%s|%s", candidate.hwid_index, hwidmatch_getinfcrc(candidate),
                     hwidmatch_getdrpdir(candidate), hwidmatch_getdrpname(candidate), device);
}

// The items of the old list, each waiting for the first new item that stands for it. Two drivers
// pair by driver_key; where either side has no driver, the device's driver key decides, or for a
// device without one its description.
class old_items {
 public:
  explicit old_items(const manager& list) : taken_(list.items.size()) {
    for (int index = RES_SLOTS; index < list.items.count(); ++index) {
      const itembar& item = list.items[index];
      if (item.hwidmatch) drivers_[driver_key(list, item)].push_back(index);
      device_queues& queues = item.hwidmatch ? with_driver_ : without_driver_;
      queues.by_key[device_text(list, item, &device::driverkey)].push_back(index);
      queues.by_description[device_text(list, item, &device::devicedesc)].push_back(index);
    }
  }

  // Devices with drivers stand first in a list, so their queues are asked first.
  std::optional<int> take_match(const manager& list, const itembar& item) {
    const std::optional<int> match = item.hwidmatch ? take(drivers_, driver_key(list, item))
                                                    : take_device(with_driver_, list, item);
    return match ? match : take_device(without_driver_, list, item);
  }

  bool is_taken(int index) const { return taken_[index]; }

 private:
  using queue_map = std::unordered_map<std::u16string, std::deque<int>>;
  struct device_queues {
    queue_map by_key;
    queue_map by_description;
  };

  std::optional<int> take(queue_map& queues, const std::u16string& key) {
    const auto found = queues.find(key);
    if (key.empty() || found == queues.end()) return std::nullopt;
    std::deque<int>& queue = found->second;
    while (!queue.empty() && taken_[queue.front()]) queue.pop_front();
    if (queue.empty()) return std::nullopt;
    taken_[queue.front()] = true;
    return queue.front();
  }

  std::optional<int> take_device(device_queues& queues, const manager& list, const itembar& item) {
    const std::u16string key = device_text(list, item, &device::driverkey);
    if (!key.empty()) return take(queues.by_key, key);
    return take(queues.by_description, device_text(list, item, &device::devicedesc));
  }

  queue_map drivers_;
  device_queues with_driver_;
  device_queues without_driver_;
  std::vector<bool> taken_;
};

void log_unpaired(std::string_view what, const manager& list, int index) {
  const itembar& item = list.items[index];
  log_con("\n%-7s $%04d|%ws|%ws|", what, index, device_text(list, item, &device::driverkey),
          device_text(list, item, &device::devicedesc));
  if (item.hwidmatch) {
    log_con("%d|\n", item.hwidmatch->hwid_index);
    hwidmatch_print(*item.hwidmatch);
  } else {
    device_print(*item.devicematch->device, list.matcher->state);
  }
}

void carry_item(manager& list, int index, const manager& old, int old_index) {
  itembar& item = list.items[index];
  const itembar& old_item = old.items[old_index];
  static_cast<item_state&>(item) = old_item;
  const bool is_same_driver = item.hwidmatch && old_item.hwidmatch && item.kind != KIND_HEADER;
  item.checked &= is_same_driver;
  if (is_same_driver && old_index == old.installer_curitem) {
    log_con(LOG_CURRENT_ITEM_MOVED, old_index, index);
    list.installer_curitem = index;
  }
}

bool should_carry_over(const manager& old) {
  if (old.is_test_list) return false;
  // A running pass would lose its ticks and its place.
  const bool in_pass = installstate == INSTALL_RUNNING || installstate == INSTALL_STOPPING;
  const bool asked = installmode.has(RESCAN_KEEPSTATE);
  installmode.set(RESCAN_KEEPSTATE);
  return asked || in_pass;
}

// Carries more than positions: each device item that stands for one of the old list takes over its
// ticks, install results and place.
void manager_restorepos(manager& list, const manager& old) {
  if (!should_carry_over(old)) return;
  log_con("{Updated %d->%d\n", old.items.count(), list.items.count());
  const bool report =
      options.log_verbose.has(LOG_VERBOSE_DEVSYNC) && old.items.count() > LONGEST_UNREPORTED_LIST;

  old_items waiting{old};
  for (int index = RES_SLOTS; index < list.items.count(); ++index) {
    if (const std::optional<int> old_index = waiting.take_match(list, list.items[index])) {
      carry_item(list, index, old, *old_index);
    } else if (report) {
      log_unpaired("Added", list, index);
    }
  }
  for (int index = RES_SLOTS; report && index < old.items.count(); ++index) {
    if (!waiting.is_taken(index)) log_unpaired("Deleted", old, index);
  }
  log_con("}Updated\n");
}

// The test list shows every special item and joins their groups; neither may outlast it.
void drop_samples(manager& list) {
  for (int slot = 0; slot < RES_SLOTS; ++slot) {
    itembar& item = list.items[slot];
    item.group = slot;
    const bool is_real = (slot == SLOT_DOWNLOAD && item.update_count != 0) ||
                         (slot == SLOT_EXTRACTING && installstate != INSTALL_IDLE) ||
                         (slot == SLOT_NODRIVERS && list.matcher->collection.packs.size() < 2 &&
                          !options.flags.has(FLAG_PATHMODE));
    itembar_show(item, is_real);
  }
  list.is_test_list = false;
}

}  // namespace

void manager_handover(manager& list, matcher& next, const filter_rules& rules) {
  const manager old = list;
  list.matcher = &next;
  if (list.installer_curitem >= RES_SLOTS) list.installer_curitem = SLOT_EMPTY;
  if (list.is_test_list) drop_samples(list);

  manager_populate(list);
  manager_filter(list, rules);
  itembar_show(list.items[SLOT_SNAPSHOT], next.state.is_snapshot);
  itembar_show(list.items[SLOT_DRVDIR], !options.drpext_dir.load().empty());
  // Packs may have arrived since the notice went up.
  if (next.collection.packs.size() > 1) itembar_show(list.items[SLOT_NODRIVERS], false);
  manager_restorepos(list, old);
  manager_setpos(list);
}

}  // namespace tarnel
