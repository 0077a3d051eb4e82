// match_snapshot.exe: matches machine.snp against the packs below the current folder. Prints the
// seconds that this takes, which the log's clock is too coarse to tell, and the candidates found.
#include <chrono>
#include <cstdio>

#include "core/options.h"
#include "matcher/matcher.h"
#include "state/snapshot.h"

namespace tarnel {
namespace {

struct no_progress final : index_progress {
  void reading_pack(std::u16string_view, int, int) override {}
  void saving_index(std::u16string_view, int, int, int) override {}
  void finished() override {}
  void found_no_packs() override {}
};

}  // namespace
}  // namespace tarnel

int main() {
  using namespace tarnel;
  options.log_verbose.store(0);
  state machine;
  if (!state_load(machine, u"machine.snp")) return 1;
  collection packs;
  packs.drp_dir = options.drp_dir;
  packs.index_dir = options.index_dir;
  no_progress progress;
  driverpack_genindex(packs, progress);

  matcher matches{machine, packs, match_rules_of(options)};
  const auto start = std::chrono::steady_clock::now();
  matcher_populate(matches);
  matcher_sort(matches);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%f %d\n", elapsed.count(), matches.hwidmatches.count());
}
