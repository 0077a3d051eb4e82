#include "matcher/matcher.h"

#include <algorithm>
#include <map>
#include <span>
#include <tuple>
#include <vector>

#include "core/text.h"
#include "matcher/scores.h"
#include "matcher/validity.h"
#include "platform/codepage.h"

namespace tarnel {
namespace {

// Finds and judges the candidates of one device after another. Its buffers serve them all.
class candidate_search {
 public:
  explicit candidate_search(matcher& matches) : matches_(matches) {}

  void search(devicematch& device) {
    device_ = &device;
    first_of_section_.clear();
    id_count_ = 0;
    read_ids(device.device->hwids, /*is_hardware_id=*/true);
    read_ids(device.device->compatids, /*is_hardware_id=*/false);
    prefetch_buckets();
    for (const device_id& id : std::span{ids_}.first(id_count_)) matcher_findhwids(id);
  }

 private:
  // One of the device's IDs as the packs keep it: ANSI, in upper case.
  struct device_id {
    std::string text;
    std::uint32_t key;
    id_place place;
  };

  // The costly scores, which are the same for all candidates from one models section.
  struct judgement {
    std::int32_t decorscore;
    std::int32_t markerscore;
    validity altsectscore;
  };

  void read_ids(text_offset list, bool is_hardware_id) {
    id_place place{.is_hardware_id = is_hardware_id, .index = 0};
    state_foreachtext(matches_.state, list, [&](std::u16string_view text) {
      // The texts of earlier devices are overwritten, which keeps their buffers.
      if (id_count_ == ids_.size()) ids_.emplace_back();
      device_id& id = ids_[id_count_++];
      to_ansi(text, id.text);
      strtoupper(id.text);
      id.key = hash_djb2x(id.text);
      id.place = place;
      ++place.index;
    });
  }

  // Each lookup begins with reads that are likely to miss the cache, for the packs' hashes are
  // large: the bucket, then the item after it. Asking for those of all the device's IDs, round by
  // round, lets the reads overlap instead of waiting in turn.
  void prefetch_buckets() const {
    const std::span ids = std::span{ids_}.first(id_count_);
    for (const device_id& id : ids) {
      for (const driverpack& pack : matches_.collection.packs) {
        hash_prefetch(pack.hwid_hash, bytes_of(id.key));
      }
    }
    for (const device_id& id : ids) {
      for (const driverpack& pack : matches_.collection.packs) {
        hash_prefetch_chain(pack.hwid_hash, bytes_of(id.key));
      }
    }
  }

  void matcher_findhwids(const device_id& id) {
    for (const driverpack& pack : matches_.collection.packs) {
      for (auto hit = hash_find(pack.hwid_hash, bytes_of(id.key)); hit;
           hit = hash_findnext(pack.hwid_hash, *hit)) {
        if (hwidmatch_gethwid({&pack, hit->value}) != id.text) continue;  // IDs can share a key.
        matches_.hwidmatches.push_back(hwidmatch_init(pack, hit->value, id.place));
        ++device_->count;
      }
    }
  }

  hwidmatch hwidmatch_init(const driverpack& pack, std::int32_t hwid_index, id_place place) {
    hwidmatch match{.pack = &pack, .hwid_index = hwid_index, .devicematch = device_};
    judge_section(match);
    match.rank = calc_rank(place, hwidmatch_getinfpos(match));
    match.score =
        calc_score({.catflags = calc_catflags(match),
                    .feature = hwidmatch_getfeature(match),
                    .rank = match.rank,
                    .has_nt_section = contains(hwidmatch_getinstallsectionext(match), ".nt")},
                   matches_.state, matches_.rules);
    match.status = hwidmatch_calcstatus(match, matches_.rules);
    return match;
  }

  // Worked out for the first candidate of each section, and copied to the others.
  void judge_section(hwidmatch& match) {
    const auto [entry, is_new] =
        first_of_section_.try_emplace({&manufacturer_of(match), desc_of(match).section_index});
    judgement& scores = entry->second;
    if (is_new) {
      match.decorscore = calc_decorscore(hwidmatch_getsection(match), matches_.state);
      match.markerscore = calc_markerscore(matches_.state, hwidmatch_getinfpath(match));
      match.altsectscore = calc_altsectscore(match, matches_);
      scores = {match.decorscore, match.markerscore, match.altsectscore};
    } else {
      match.decorscore = scores.decorscore;
      match.markerscore = scores.markerscore;
      match.altsectscore = scores.altsectscore;
    }
  }

  matcher& matches_;
  devicematch* device_ = nullptr;
  std::vector<device_id> ids_;  // the first id_count_ are the device's
  std::size_t id_count_ = 0;
  std::map<std::pair<const manufacturer*, std::int32_t>, judgement> first_of_section_;
};

// Greater when `a` is the better driver.
std::strong_ordering cmp_hwidmatch(const hwidmatch& a, const hwidmatch& b,
                                   const match_rules& rules) {
  if (a.altsectscore != b.altsectscore) return a.altsectscore <=> b.altsectscore;
  if (a.score != b.score) return b.score <=> a.score;
  const auto date = cmpdate(hwidmatch_getversion(a), hwidmatch_getversion(b), rules);
  if (is_neq(date)) return date;
  return std::tuple{a.decorscore, a.markerscore, a.status & ~STATUS_DUP} <=>
         std::tuple{b.decorscore, b.markerscore, b.status & ~STATUS_DUP};
}

// A selection sort: it decides the order of equals, and needs no strict order, which the dates do
// not have with `missing_compares_equal`.
void sort_candidates(std::span<hwidmatch> candidates, const match_rules& rules) {
  for (auto place = candidates.begin(); place != candidates.end(); ++place) {
    auto best = place;
    for (auto other = place + 1; other != candidates.end(); ++other) {
      if (is_lt(cmp_hwidmatch(*best, *other, rules))) best = other;
    }
    std::iter_swap(place, best);
  }
}

// What tells a candidate from one that repeats it: file, ID and section.
struct sameness {
  std::uint32_t checksum;
  std::string_view hwid;
  section_name section;
  std::size_t place;  // among the device's candidates, which breaks ties

  bool is_like(const sameness& other) const {
    return checksum == other.checksum && hwid == other.hwid && section == other.section;
  }
  bool operator<(const sameness& other) const {
    if (checksum != other.checksum) return checksum < other.checksum;
    if (const int order = hwid.compare(other.hwid)) return order < 0;
    if (const auto order = section <=> other.section; is_neq(order)) return is_lt(order);
    return place < other.place;
  }
};

// Those alike stand side by side in a sorted copy, the earliest first. No text is built.
void mark_duplicates(std::span<hwidmatch> candidates) {
  std::vector<sameness> order;
  order.reserve(candidates.size());
  for (const hwidmatch& match : candidates) {
    order.push_back({.checksum = hwidmatch_getinfcrc(match),
                     .hwid = hwidmatch_gethwid(match),
                     .section = driverpack_section_name(*match.pack, manufacturer_of(match),
                                                        desc_of(match).section_index),
                     .place = order.size()});
  }
  std::sort(order.begin(), order.end());
  for (std::size_t n = 1; n < order.size(); ++n) {
    if (order[n].is_like(order[n - 1])) candidates[order[n].place].status |= STATUS_DUP;
  }
}

}  // namespace

void matcher_populate(matcher& matches) {
  const state& machine = matches.state;
  matches.hwidmatches.clear();
  matches.devicematches.clear();
  matches.devicematches.reserve(machine.devices.size());  // Candidates point at their device.
  matches.marker = matcher_calcmarker(machine);

  candidate_search search{matches};

  for (const device& device : machine.devices) {
    devicematch& match = matches.devicematches.emplace_back(devicematch{
        .device = &device,
        .driver = state_driver(machine, device),
        .first = matches.hwidmatches.count(),
    });
    match.needs_driver = device_ismissing(match, machine);
    if (match.driver) match.driver_score = driver_calcscore(*match.driver, machine, matches.rules);
    search.search(match);
    if (match.count > 0) continue;
    matches.hwidmatches.emplace_back();  // Every device owns a record, if only an empty one.
    match.status = device_notfoundclass(match, machine);
  }
}

void matcher_sort(matcher& matches) {
  for (const devicematch& device : matches.devicematches) {
    if (device.count < 2) continue;
    sort_candidates(candidates_of(matches, device), matches.rules);
    mark_duplicates(candidates_of(matches, device));
  }
}

}  // namespace tarnel
