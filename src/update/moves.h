// The only place where downloaded files touch the stick's own. Nothing old is deleted before what
// replaces it is in place.
#pragma once

#include <vector>

#include "update/offers.h"

namespace tarnel {

// Whether every wanted file has arrived and passed its hash check.
bool is_download_complete(const update_catalog& files, const file_state& state);

// Moves the wanted files that are complete out of "update", and deletes the packs and index-only
// files that they supersede.
void upd_movefiles(const update_catalog& files, const file_state& state, local_packs packs,
                   const update_places& places);

// A download writes into a file that an older torrent left under the same name, but never shortens
// it. This deletes those that would keep a tail.
void discard_oversized(const update_catalog& files);

// Deletes from "update" the files that were asked for, and the folders that this leaves empty. An
// unfinished download of another file stays, as does all that is not the torrent's.
void remove_leftovers(const update_catalog& files, const std::vector<bool>& asked_for);

}  // namespace tarnel
