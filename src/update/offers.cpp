/*
 * Turns the catalog and the state of its files into a list of offers, and the tags chosen from
 * that list back into a priority for each file. The tag joins the two directions: a negative one
 * stands for a whole group, any other is the pack's index, so tags hold only for the catalog they
 * were listed from. Nothing is remembered between calls; whoever holds the file state passes it
 * in.
 */
#include "update/offers.h"

#include <algorithm>
#include <limits>

#include "core/about.h"
#include "core/path.h"
#include "manager/activity.h"
#include "platform/files.h"

namespace tarnel {
namespace {

constexpr std::int64_t MEGABYTE = 1 << 20;
// What remains of the largest int once the pack bits are taken off, so a revision capped to it can
// be shifted up without overflow.
constexpr int MAX_UPDATE_REVISION = update_revision(std::numeric_limits<int>::max());

void add_file(update_offer& offer, const update_catalog& files, const file_state& state,
              std::size_t index) {
  offer.size += files[index].size;
  offer.downloaded += state.downloaded[index];
  offer.is_chosen |= state.priorities[index] != PRIORITY_NONE;
}

update_offer group_offer(int tag, file_group group, const update_catalog& files,
                         const file_state& state) {
  update_offer offer;
  offer.tag = tag;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i].group == group) add_file(offer, files, state, i);
  }
  return offer;
}

bool lacks_an_index(const update_catalog& files, const update_places& places) {
  return std::ranges::any_of(files, [&](const update_file& file) {
    return is_pack_index(file) && !path_exists(target_path(file, places));
  });
}

}  // namespace

file_state nothing_of(const update_catalog& files) {
  // Both lists get one entry for each file, so an index into the catalog fits either.
  return {file_priorities(files.size(), PRIORITY_NONE), std::vector<std::int64_t>(files.size())};
}

std::vector<update_offer> list_offers(const update_catalog& files, const file_state& state,
                                      local_packs packs, const update_places& places) {
  std::vector<update_offer> offers;
  if (const int revision = offered_revision(files); revision > REVISION) {
    offers.push_back(group_offer(UPDROW_APP, file_group::application, files, state));
    offers.back().new_version = revision;
    offers.back().local_version = REVISION;
  }
  if (lacks_an_index(files, places)) {
    offers.push_back(group_offer(UPDROW_INDEXES, file_group::indexes, files, state));
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i].group != file_group::pack) continue;
    const std::u16string_view name = name_part(files[i].path);
    update_offer pack{.tag = static_cast<int>(i),
                      .name = std::u16string{pack_title(files[i])},
                      .new_version = drp_getversion(name),
                      .local_version = drp_localversion(packs, name)};
    add_file(pack, files, state, i);
    // An equal version is no offer, so a pack drops out of the list once the stick has it.
    if (pack.new_version > pack.local_version) offers.push_back(std::move(pack));
  }
  return offers;
}

// The revision goes into the high bits and the number of packs into the low UPDATE_PACK_BITS. The
// offer of the indexes adds to neither.
int count_updates(std::span<const update_offer> offers, bool only_present) {
  int revision = 0;
  int packs = 0;
  for (const update_offer& offer : offers) {
    if (offer.tag == UPDROW_APP) revision = offer.new_version;
    if (offer.tag >= 0 && (offer.local_version != 0 || !only_present)) ++packs;
  }
  return std::min(revision, MAX_UPDATE_REVISION) << UPDATE_PACK_BITS |
         std::min(packs, MAX_UPDATE_PACKS);
}

std::int64_t offer_megabytes(const update_offer& offer) {
  // The division rounds down: a pack of 300000 bytes gives 0 and is raised to 1, while a group
  // that small stays at 0.
  return std::max<std::int64_t>(offer.size / MEGABYTE, offer.tag >= 0 ? 1 : 0);
}

int offer_percent(const update_offer& offer) {
  return offer.size == 0 ? 0 : static_cast<int>(offer.downloaded * 100 / offer.size);
}

file_priorities priorities_for(const update_catalog& files, std::span<const int> tags) {
  // Sorted, since a torrent may offer thousands of packs and the user may choose them all.
  std::vector<int> chosen{tags.begin(), tags.end()};
  std::ranges::sort(chosen);
  const auto if_chosen = [&chosen](int tag, file_priority priority) {
    return std::ranges::binary_search(chosen, tag) ? priority : PRIORITY_NONE;
  };
  file_priorities priorities(files.size(), PRIORITY_NONE);
  for (std::size_t i = 0; i < files.size(); ++i) {
    switch (files[i].group) {
      case file_group::application: priorities[i] = if_chosen(UPDROW_APP, PRIORITY_FIRST); break;
      case file_group::indexes: priorities[i] = if_chosen(UPDROW_INDEXES, PRIORITY_FIRST); break;
      // A pack is looked up by its own index, the number that list_offers gave it as a tag. A tag
      // that matches no file has no effect.
      case file_group::pack: priorities[i] = if_chosen(static_cast<int>(i), PRIORITY_PACK); break;
      case file_group::unused: break;
    }
  }
  return priorities;
}

}  // namespace tarnel
