#include "manager/manager.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <utility>

#include "core/text.h"
#include "manager/layout.h"

namespace tarnel {
namespace {

constexpr std::size_t MAX_ITEM_TEXT = 1023;

// A new item waits one row above the top of the list, to glide in from there.
itembar itembar_init(int group) {
  itembar item;
  item.group = group;
  item.y = item.target_y = -theme_length(DRVITEM_DIST_Y0) * FIXED_PIXEL;
  return item;
}

// For each device, the place of its best candidate's pack among the names; last without one.
std::vector<int> pack_places(const matcher& matches) {
  std::map<std::u16string_view, int> by_name;
  for (const driverpack& pack : matches.collection.packs) by_name[pack.name];
  int last = 0;
  for (auto& [name, place] : by_name) place = last++;

  std::vector<int> places;
  places.reserve(matches.devicematches.size());
  for (const devicematch& device : matches.devicematches) {
    const auto candidates = candidates_of(matches, device);
    places.push_back(candidates.empty() ? last : by_name[hwidmatch_getdrpname(candidates.front())]);
  }
  return places;
}

// The devices by pack, so that a pass opens each pack once. An exchange sort, which decides the
// order of the devices that share a pack.
std::vector<int> manager_sorted(const matcher& matches) {
  const std::vector<int> places = pack_places(matches);
  std::vector<int> order(places.size());
  std::iota(order.begin(), order.end(), 0);
  for (auto first = order.begin(); first != order.end(); ++first) {
    // Nothing further down can stand before the pack of the device above.
    const auto is_settled = [&] {
      return first != order.begin() && places[*first] == places[first[-1]];
    };
    for (auto other = first + 1; other != order.end() && !is_settled(); ++other) {
      if (places[*first] > places[*other]) std::iter_swap(first, other);
    }
  }
  return order;
}

void append_device(manager& list, int device_index, int group) {
  devicematch& device = list.matcher->devicematches[device_index];
  itembar item = itembar_init(group);
  item.devicematch = &device;
  item.device_index = device_index;
  if (device.count == 0) list.items.push_back(item);

  item_kind kind = KIND_LEAD;
  for (hwidmatch& candidate : candidates_of(*list.matcher, device)) {
    item.hwidmatch = &candidate;
    item.kind = KIND_HEADER;
    list.items.push_back(item);
    item.kind = std::exchange(kind, KIND_ALTERNATIVE);
    list.items.push_back(item);
  }
}

}  // namespace

manager::manager(tarnel::matcher& matches, list_host& host) : matcher(&matches), host(&host) {
  for (int slot = 0; slot < RES_SLOTS; ++slot) items.push_back(itembar_init(slot));
}

void manager_populate(manager& list) {
  list.items.resize(RES_SLOTS);
  int group = RES_SLOTS;
  for (const int device_index : manager_sorted(*list.matcher)) {
    append_device(list, device_index, group++);
  }
}

void itembar_settext(manager& list, int index, std::u16string_view text, int permille) {
  itembar& item = list.items[index];
  item.text = text.substr(0, MAX_ITEM_TEXT);
  item.permille = permille;
  item.visible = VIS_FILTER;
  list.host->redrawfield();
}

bool manager_drpunused(const manager& list, std::u16string_view pack_name) {
  return std::ranges::none_of(device_items(list), [&](const itembar& item) {
    return item.visible && item.hwidmatch && hwidmatch_isindexonly(*item.hwidmatch) &&
           contains_nocase(hwidmatch_getdrpname(*item.hwidmatch), pack_name);
  });
}

}  // namespace tarnel
