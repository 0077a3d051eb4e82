#include "app/bundle.h"

#include <thread>

#include "core/log.h"
#include "core/options.h"
#include "core/times.h"
#include "manager/index_display.h"
#include "manager/status.h"
#include "matcher/report.h"
#include "platform/places.h"
#include "scan/devices.h"
#include "scan/sysinfo.h"
#include "state/snapshot.h"

namespace tarnel {
namespace {

void thread_loadcollection(collection& packs, live_list& live, bool reindex) {
  const std::u16string extra_folder = options.drpext_dir.load();
  packs.is_extra_folder = !extra_folder.empty();
  packs.drp_dir = packs.is_extra_folder ? extra_folder : options.drp_dir;
  packs.index_dir = options.index_dir;
  packs.output_dir = options.output_dir;
  packs.program_folder = program_folder();
  packs.reindex = reindex;
  index_display progress{live};
  driverpack_genindex(packs, progress);
}

void thread_loadstate(state& machine, state_mode shown) {
  if (shown == STATEMODE_SNAPSHOT) {
    state_load(machine, options.snapshot_file.load());
    machine.is_snapshot = true;
    return;
  }
  board_info board;
  std::jthread thread_getsysinfo{[&] { board = state_getsysinfo_slow(); }};
  state_scandevices(machine);
  thread_getsysinfo.join();
  state_setboard(machine, board);
}

}  // namespace

void bundle_load(bundle& fresh, live_list& live, state_mode shown, bool reindex) {
  state_getsysinfo_fast(fresh.state);
  {
    const std::jthread loaders[] = {
        std::jthread{thread_loadstate, std::ref(fresh.state), shown},
        std::jthread{thread_loadcollection, std::ref(fresh.collection), std::ref(live), reindex},
    };
  }
  state_islaptop(fresh.state);

  const stopwatch matching{times.matcher};
  matcher_populate(fresh.matcher);
  matcher_sort(fresh.matcher);
}

void bundle_print(const bundle& done, live_list& live) {
  collection_print(done.collection);
  state_print(done.state, done.matcher.rules);
  matcher_print(done.matcher);
  manager_print(*live.lock());
}

void bundle_save(const bundle& done, live_list& live, bool index_hr) {
  index_display progress{live};
  collection_save(done.collection, progress);

  log_settimestamp();
  state_save(done.state, log_stamped_path(u"state.snp"));
  live.snapshot_written();

  if (index_hr) {
    log_con("Saving humanreadable indexes...");
    collection_printindexes(done.collection);
    log_con("DONE\n");
  }
}

}  // namespace tarnel
