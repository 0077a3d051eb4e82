/*
 * Logs the table of step times, if the verbose options ask for it, from the atomics that the steps
 * filled.
 */
#include "core/times.h"

#include "core/log.h"
#include "core/options.h"

namespace tarnel {

void log_times() {
  if (!options.log_verbose.has(LOG_VERBOSE_TIMES)) return;
  const std::int32_t accounted = times.devicescan + times.indexes + times.matcher + times.sysinfo;
  log_file("Times\n");
  log_file("##devicescan: %7ld (%d errors)\n", times.devicescan.load(), times.errors.load());
  log_file("##indexes:    %7ld\n", times.indexes.load());
  log_file("##sysinfo:    %7ld\n", times.sysinfo.load());
  log_file("##matcher:    %7ld\n", times.matcher.load());
  log_file("##chkupdate:  %7ld\n", times.chkupdate.load());
  // In brackets is the part of the startup that the four steps don't explain: 5000 with 3000
  // accounted for gives 2000. It is negative if they add up to more.
  log_file("##startup:    %7ld (%ld)\n", times.startup.load(), times.startup - accounted);
  log_file("##indexsave:  %7ld\n", times.indexsave.load());
  log_file("##indexprint: %7ld\n", times.indexprint.load());
  log_file("##total:      %7ld\n", times.total.load());
  log_file("##test:       %7ld\n", times.test.load());
}

}  // namespace tarnel
