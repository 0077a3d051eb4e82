// What the update torrent offers beyond what is on the stick, and how a choice among those offers
// becomes the priorities of its files.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "update/catalog.h"
#include "update/versions.h"

namespace tarnel {

// The tags of the two offers that stand for a group of files. A pack's is its place in the catalog.
constexpr int UPDROW_APP = -2;
constexpr int UPDROW_INDEXES = -1;

enum file_priority : std::uint8_t { PRIORITY_NONE, PRIORITY_PACK, PRIORITY_FIRST };

// One entry for each file of the catalog.
using file_priorities = std::vector<file_priority>;

struct file_state {
  file_priorities priorities;
  std::vector<std::int64_t> downloaded;  // bytes that have passed their hash check
};

// No file is wanted, and none has arrived.
file_state nothing_of(const update_catalog& files);

struct update_offer {
  int tag = 0;
  std::u16string name;  // of a pack
  std::int64_t size = 0;
  std::int64_t downloaded = 0;
  int new_version = 0;
  int local_version = 0;
  bool is_chosen = false;
};

// In the order of their tags: a newer application, the indexes while any is missing, newer packs.
std::vector<update_offer> list_offers(const update_catalog& files, const file_state& state,
                                      local_packs packs, const update_places& places);

// The number on the updates item. With `only_present`, packs that the stick lacks do not count.
int count_updates(std::span<const update_offer> offers, bool only_present);

// Whole megabytes; the smallest pack still shows as one.
std::int64_t offer_megabytes(const update_offer& offer);
int offer_percent(const update_offer& offer);

// The files of the offers with these tags are wanted, and no others.
file_priorities priorities_for(const update_catalog& files, std::span<const int> tags);

}  // namespace tarnel
