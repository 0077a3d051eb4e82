// time_list.exe ITEMS: for a list that shows so many drivers, prints the seconds that one repaint
// takes, and then those of one hand-over that carries the ticks over.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "core/options.h"
#include "manager/handover.h"
#include "manager/selection.h"
#include "support/built_in_vaults.h"
#include "support/sample_bundle.h"
#include "ui/painting/list_draw.h"
#include "ui/win32/notify.h"

namespace tarnel {
namespace {

constexpr SIZE LIST_SIZE{700, 650};

// The fastest of many turns.
double seconds_for(auto step) {
  using clock = std::chrono::steady_clock;
  std::chrono::duration<double> best = std::chrono::hours{1};
  for (int turn = 0; turn < 50; ++turn) {
    const auto start = clock::now();
    step();
    best = std::min<std::chrono::duration<double>>(best, clock::now() - start);
  }
  return best.count();
}

void add_devices_with_drivers(sample_bundle& bundle, int count) {
  for (int n = 0; n < count; ++n) {
    const std::string id = format_text("PCI\\DEV_%04X", n);
    bundle.add(sample_device{.name = from_ansi(id), .hwids = {from_ansi(id)}, .problem = 28});
    bundle.add(sample_driver{.folder = format_text("driver%d\\", n), .ids = id});
  }
  bundle.match();
}

// In the middle of the list, with the pointer over it.
double time_repaint(manager& list) {
  int scroll = 0;
  manager_animate(list, list.anim_start + 1000, scroll);
  scroll = manager_contentheight(list) / 2;
  const auto surface = image_create(LIST_SIZE);
  const skin look;
  class_icons icons;
  return seconds_for([&] {
    const list_hit hover = manager_hitscan(list, LIST_SIZE.cx / 2, LIST_SIZE.cy / 2, scroll);
    manager_draw(surface->dc.get(), look, icons, compose_list(list, scroll, hover, 0), LIST_SIZE);
    GdiFlush();
  });
}

int measure(int count) {
  options.log_verbose.store(0);
  use_built_in_vaults();
  sample_bundle bundle;
  add_devices_with_drivers(bundle, count);
  manager list{bundle.matches, window_list_host()};
  list.width = LIST_SIZE.cx;
  list.height = LIST_SIZE.cy;
  manager_handover(list, bundle.matches, filter_rules_of(options));
  manager_selectall(list);

  const double repaint = time_repaint(list);
  const double carry_over =
      seconds_for([&] { manager_handover(list, bundle.matches, filter_rules_of(options)); });
  std::printf("%f %f\n", repaint, carry_over);
  return manager_countticked(list) == count ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace tarnel

int main(int count, char** arguments) {
  return count == 2 ? tarnel::measure(std::atoi(arguments[1])) : EXIT_FAILURE;
}
