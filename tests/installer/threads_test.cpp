// Every thread that reaches the item list, all at once. ThreadSanitizer is the chief judge.

#include "index/sample_pack.h"
#include "installer/fake_machine.h"
#include "manager/index_display.h"
#include "manager/layout.h"
#include "manager/status.h"
#include "support/make_pack.h"

namespace tarnel {
namespace {

// Runs a step again and again on a thread of its own.
class repeater {
 public:
  explicit repeater(std::function<void(int turn)> step)
      : thread_{[this, step](std::stop_token stop) {
          while (!stop.stop_requested()) {
            step(turns_.fetch_add(1, std::memory_order_relaxed));
            std::this_thread::sleep_for(PAUSE);
          }
        }} {}

  // Relaxed, since a wait that ordered the threads would hide their races.
  void wait_for_whole_turn() const {
    const int begun = turns_.load(std::memory_order_relaxed);
    while (turns_.load(std::memory_order_relaxed) < begun + 2) std::this_thread::sleep_for(PAUSE);
  }

 private:
  static constexpr std::chrono::microseconds PAUSE{200};

  std::atomic<int> turns_ = 0;
  std::jthread thread_;
};

class threads : public fake_machine {
 protected:
  threads() {
    make_folder(disk.path(u"drivers"));
    make_folder(disk.path(u"indexes"));
    for (const char16_t* pack : {u"drivers\\x.7z", u"drivers\\y.7z"}) {
      make_pack(disk.path(pack), {{u"a.inf", inf_declaring("a")}, {u"b.inf", inf_declaring("b")}});
    }
    options.log_verbose.clear(LOG_VERBOSE_LOG_CON);
    options.flags.clear(FLAG_PACKINDEXES);  // The encoder is slow under the sanitizer.
    live.lock()->width = live.lock()->height = 500;
  }

  void index_packs() {
    collection packs;
    packs.reindex = true;
    packs.drp_dir = disk.path(u"drivers");
    packs.index_dir = disk.path(u"indexes");
    index_display progress{live};
    driverpack_genindex(packs, progress);
    collection_save(packs, progress);
  }

  // Reads and moves what a frame of the window does.
  void draw_frame() {
    const auto list = live.lock();
    int scroll = 0;
    manager_setpos(*list);
    manager_animate(*list, tick_count(), scroll);
    manager_hitscan(*list, list->width / 2, list->height / 2, scroll);
    for (int index = 0; index < list->items.count(); ++index) box_status(*list, index);
    for (const itembar& item : device_items(*list)) {
      EXPECT_FALSE(hwidmatch_gethwid(*item.hwidmatch).empty());
      EXPECT_FALSE(str_status(item).empty());
    }
  }
};

TEST_F(threads, a_pass_installs_each_driver_once_amid_indexing_hand_overs_and_drawing) {
  std::vector<offer> offers;
  for (const char* name : {"A", "B", "C", "D", "E"}) offers.push_back({name, from_ansi(name)});
  offer_ticked(offers);
  std::vector<offer> more = offers;
  more.push_back({"new", u"0.7z"});  // Comes first in the list, and so moves all others.

  installmode.set(RESCAN_KEEPSTATE);
  {
    const repeater others[] = {
        repeater{[&](int) { index_packs(); }},
        repeater{[&](int turn) { rescan(turn % 2 ? more : offers); }},
        repeater{[&](int) { draw_frame(); }},
    };
    while_extracting = while_installing = [&] {
      for (const repeater& other : others) other.wait_for_whole_turn();
    };
    install();
  }

  EXPECT_THAT(installed, testing::SizeIs(offers.size()));
  for (const offer& each : offers) EXPECT_EQ(item(each.hwid).textid, STR_INST_OK) << each.hwid;
  EXPECT_THAT(tree(u"indexes"), testing::UnorderedElementsAre("x.bin", "y.bin"));
  EXPECT_FALSE(item(SLOT_INDEXING).visible);
}

}  // namespace
}  // namespace tarnel
