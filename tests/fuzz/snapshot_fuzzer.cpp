// Loads a snapshot's payload, matches it against a few drivers, and logs all of it.
#include "core/options.h"
#include "matcher/report.h"
#include "state/snapshot.h"
#include "support/sample_bundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarnel;
  static const sample_bundle sample{{},
                                    {{.ids = "A"},
                                     {.folder = "intel_4th\\Dell_nb\\", .ids = "A,B"},
                                     {.folder = "matchver\\matchmarker\\7x64\\",
                                      .ids = "B",
                                      .version = "7.0",
                                      .decorations = "NTx86,NTamd64.6.1"}}};
  options.log_verbose.clear(LOG_VERBOSE_LOG_CON | LOG_VERBOSE_BATCH);

  // The head's reserved bytes mean nothing, so the input need not spend itself on them.
  std::string payload(reinterpret_cast<const char*>(data), size);
  if (size < offsetof(state_head, reserved)) return 0;
  payload.insert(offsetof(state_head, reserved), sizeof(state_head::reserved), '\0');

  std::optional<state> machine = state_from_payload(payload);
  if (!machine) return 0;
  state_islaptop(*machine);
  matcher matches{*machine, sample.packs, {}};
  matcher_populate(matches);
  matcher_sort(matches);
  state_print(*machine, matches.rules);
  matcher_print(matches);
  options.log_verbose.set(LOG_VERBOSE_BATCH);
  state_print(*machine, matches.rules);
  matcher_print(matches);
  return 0;
}
