#include "app/builder.h"

#include <utility>

#include "core/log.h"
#include "core/log_lines.h"
#include "core/options.h"
#include "core/times.h"
#include "scan/sysinfo.h"
#include "ui/win32/notify.h"

namespace tarnel {

bundle_builder::bundle_builder(list_host& host)
    : live_(bundles_[bundle_shown_].emplace().matcher, host),
      first_{.reindex = options.flags.has(FLAG_REINDEX),
             .index_hr = options.flags.has(FLAG_INDEX_HR)} {
  state_getsysinfo_fast(bundles_[bundle_shown_]->state);
}

void bundle_builder::start(builder_hooks hooks) {
  hooks_ = std::move(hooks);
  thread_ = std::thread{&bundle_builder::thread_sync, this};
}

void bundle_builder::stop() {
  if (!thread_.joinable()) return;
  sync_quit_ = true;
  rescan_.set();
  thread_.join();
}

void bundle_builder::thread_sync() {
  do {
    build_next();
    rescan_.wait();
  } while (!sync_quit_);
}

void bundle_builder::build_next() {
  const int bundle_building = 1 - bundle_shown_;
  log_con(LOG_BUILD_START, bundle_shown_, bundle_building);
  bundle& fresh = bundles_[bundle_building].emplace();
  bundle_load(fresh, live_, statemode_, std::exchange(first_.reindex, false));

  // A stale bundle is never shown, but its index files are still worth saving.
  const bool is_stale = !options.flags.has(FLAG_NOGUI) && rescan_.wait_for({});
  if (!is_stale) {
    live_.expect_snapshot();
    hooks_.hand_over(fresh.matcher);
    bundle_shown_ = bundle_building;
  }

  log_con("{2Sync\n*");
  bundle_lowprioritywork(fresh);
  log_con(is_stale ? LOG_BUILD_CANCEL : LOG_BUILD_FINISH);
  bundles_[1 - bundle_shown_].reset();
  if (is_stale) request_rescan();
  log_con("}2Sync\n");
}

void bundle_builder::bundle_lowprioritywork(const bundle& done) {
  if (times.startup == 0) times.startup = milliseconds_since(times.program_start);
  redrawmainwnd();
  bundle_print(done, live_);
  hooks_.after_each();
  bundle_save(done, live_, std::exchange(first_.index_hr, false));
}

}  // namespace tarnel
