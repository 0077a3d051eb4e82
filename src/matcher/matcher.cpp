#include "matcher/matcher.h"

#include <set>
#include <tuple>

#include "core/text.h"
#include "matcher/scores.h"
#include "matcher/validity.h"
#include "platform/codepage.h"

namespace tarnel {
namespace {

// The costly scores are the same for all of a device's candidates from one .inf file or one models
// section, and those are found one after the other.
void judge_section(hwidmatch& match, const matcher& matches) {
  const hwidmatch* last = match.devicematch->count > 0 ? &matches.hwidmatches.back() : nullptr;
  const bool same_file = last && &inffile_of(*last) == &inffile_of(match);
  match.markerscore =
      same_file ? last->markerscore : calc_markerscore(matches.state, hwidmatch_getinfpath(match));

  if (same_file && &manufacturer_of(*last) == &manufacturer_of(match) &&
      desc_of(*last).section_index == desc_of(match).section_index) {
    match.decorscore = last->decorscore;
    match.altsectscore = last->altsectscore;
  } else {
    match.decorscore = calc_decorscore(hwidmatch_getsection(match), matches.state);
    match.altsectscore = calc_altsectscore(match, matches);
  }
}

void hwidmatch_init(hwidmatch& match, id_place place, const matcher& matches) {
  const state& machine = matches.state;
  match.rank = calc_rank(place, hwidmatch_getinfpos(match));
  judge_section(match, matches);
  match.score =
      calc_score({.catflags = calc_catflags(match),
                  .feature = hwidmatch_getfeature(match),
                  .rank = match.rank,
                  .has_nt_section = contains(hwidmatch_getinstallsectionext(match), ".nt")},
                 machine);
  match.status = hwidmatch_calcstatus(match);
}

void matcher_findhwids(matcher& matches, devicematch& device, std::string_view id, id_place place) {
  const std::uint32_t key = hash_djb2x(id);
  for (const driverpack& pack : matches.collection.packs) {
    for (auto hit = hash_find(pack.hwid_hash, bytes_of(key)); hit;
         hit = hash_findnext(pack.hwid_hash, *hit)) {
      hwidmatch match{.pack = &pack, .hwid_index = hit->value, .devicematch = &device};
      if (hwidmatch_gethwid(match) != id) continue;  // Different IDs can share a key.
      hwidmatch_init(match, place, matches);
      matches.hwidmatches.push_back(match);
      ++device.count;
    }
  }
}

void find_for_list(matcher& matches, devicematch& device, text_offset list, bool is_hardware_id) {
  id_place place{.is_hardware_id = is_hardware_id, .index = 0};
  for (const std::u16string& id : state_textlist(matches.state, list)) {
    matcher_findhwids(matches, device, uppercased(to_ansi(id)), place);
    ++place.index;
  }
}

// Greater when `a` is the better driver.
std::strong_ordering cmp_hwidmatch(const hwidmatch& a, const hwidmatch& b) {
  if (a.altsectscore != b.altsectscore) return a.altsectscore <=> b.altsectscore;
  if (a.score != b.score) return b.score <=> a.score;
  const auto date = cmpdate(hwidmatch_getversion(a), hwidmatch_getversion(b));
  if (is_neq(date)) return date;
  return std::tuple{a.decorscore, a.markerscore, a.status & ~STATUS_DUP} <=>
         std::tuple{b.decorscore, b.markerscore, b.status & ~STATUS_DUP};
}

// A selection sort: it decides the order of equals, and needs no strict order, which the dates do
// not have with FLAG_FILTERSP.
void sort_candidates(std::span<hwidmatch> candidates) {
  for (auto place = candidates.begin(); place != candidates.end(); ++place) {
    auto best = place;
    for (auto other = place + 1; other != candidates.end(); ++other) {
      if (is_lt(cmp_hwidmatch(*best, *other))) best = other;
    }
    std::iter_swap(place, best);
  }
}

void mark_duplicates(std::span<hwidmatch> candidates) {
  std::set<std::tuple<std::uint32_t, std::string_view, std::string>> seen;
  for (hwidmatch& match : candidates) {
    const auto [where, is_first] = seen.emplace(
        hwidmatch_getinfcrc(match), hwidmatch_gethwid(match), hwidmatch_getsection(match));
    if (!is_first) match.status |= STATUS_DUP;
  }
}

}  // namespace

void matcher_populate(matcher& matches) {
  const state& machine = matches.state;
  matches.hwidmatches.clear();
  matches.devicematches.clear();
  matches.devicematches.reserve(machine.devices.size());  // Candidates point at their device.
  matches.marker = matcher_calcmarker(machine);

  for (const device& device : machine.devices) {
    devicematch& match = matches.devicematches.emplace_back(devicematch{
        .device = &device,
        .driver = state_driver(machine, device),
        .first = matches.hwidmatches.count(),
    });
    match.needs_driver = device_ismissing(match, machine);
    if (match.driver) match.driver_score = driver_calcscore(*match.driver, machine);
    find_for_list(matches, match, device.hwids, /*is_hardware_id=*/true);
    find_for_list(matches, match, device.compatids, /*is_hardware_id=*/false);
    if (match.count > 0) continue;
    matches.hwidmatches.emplace_back();  // Every device owns a record, if only an empty one.
    match.status = device_notfoundclass(match, machine);
  }
}

void matcher_sort(matcher& matches) {
  for (const devicematch& device : matches.devicematches) {
    if (device.count < 2) continue;
    sort_candidates(candidates_of(matches, device));
    mark_duplicates(candidates_of(matches, device));
  }
}

}  // namespace tarnel
