// One generation of loaded data: a machine, the driver packs, and what fits what.
#pragma once

#include "core/options.h"
#include "index/collection.h"
#include "manager/live_list.h"
#include "matcher/matcher.h"
#include "state/state.h"

namespace tarnel {

struct bundle {
  tarnel::state state;
  tarnel::collection collection;
  tarnel::matcher matcher{state, collection, match_rules_of(options)};
};

// What the options ask of the first bundle only: the later ones read the index files it wrote.
struct first_bundle_requests {
  bool reindex = false;   // "-reindex": every pack is read from its archive
  bool index_hr = false;  // "-index_hr": the text indexes are written
};

// Scans the machine (or loads the snapshot) and loads the packs side by side, then matches them.
void bundle_load(bundle& fresh, live_list& live, state_mode shown, bool reindex);

// Everything slow that the list need not wait for: first the logs, then the files.
void bundle_print(const bundle& done, live_list& live);
// With `index_hr`, the text indexes as well. The list learns when the snapshot is written.
void bundle_save(const bundle& done, live_list& live, bool index_hr);

}  // namespace tarnel
