// Whether a candidate may be installed on a machine, and how it compares with the installed driver.
#pragma once

#include <compare>
#include <cstdint>

#include "matcher/matcher.h"

namespace tarnel {

// The candidate's validity (its `altsectscore`, which despite the name is no score). Needs the
// candidate's devicematch, decorscore and markerscore.
validity calc_altsectscore(const hwidmatch& match, const matcher& matches);

// False for a notebook driver on a desktop, or on another maker's notebook.
bool hwidmatch_notebookok(const hwidmatch& match, const matcher& matches);

// The catalog key that applies on this Windows; key 0, which has no catalog, when none does.
version_key hwidmatch_catindex(const hwidmatch& match, const state& machine);
// Whether that catalog names this Windows version.
bool hwidmatch_isvalidcat(const hwidmatch& match, const state& machine);

// Whether the device needs a driver.
bool device_ismissing(const devicematch& match, const state& machine);

// Needs the candidate's score and altsectscore.
std::uint32_t hwidmatch_calcstatus(const hwidmatch& match, const match_rules& rules);

// The STATUS_NF_ class of a device without candidates.
std::uint32_t device_notfoundclass(const devicematch& device, const state& machine);

// Greater when `a` is later or higher. With `missing_compares_equal` a `b` that does not say counts
// as equal.
std::strong_ordering cmpdate(const version& a, const version& b, const match_rules& rules);
std::strong_ordering cmpversion(const version& a, const version& b, const match_rules& rules);

}  // namespace tarnel
