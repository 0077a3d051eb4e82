/*
 * Builds an item list from sample devices and drivers and checks what it shows, ticks, hits and
 * keeps. Data takes one path through the fixture: rescan makes a bundle and hands its matches to
 * the list, settle ends the glide, and shown and ticked read the device items back as names.
 * Filtering, toggling and expanding then change the same list in place, so the steps within a test
 * build on one another. The tests also set the state of the install pass and some options, which
 * the list consults beside its own rules.
 */
#include "manager/manager.h"

#include <gmock/gmock.h>

#include <deque>

#include "manager/handover.h"
#include "manager/layout.h"
#include "manager/selection.h"
#include "manager/status.h"
#include "support/captured_log.h"
#include "support/sample_bundle.h"
#include "support/sample_list.h"

namespace tarnel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Where the drivers of a list's first device stand; a header precedes each.
constexpr int LEAD = RES_SLOTS + 1, SECOND = LEAD + 2;

// Problem 28 is the Windows code for a device without an installed driver; a status text repeats
// the number, as in ",28".
const sample_device NEEDS_DRIVER{.problem = 28};
// The later date puts the first ahead of the second. The third sits in a notebook folder, which
// makes it invalid for the sample machine, so it stays hidden unless a filter asks for invalid
// drivers.
const std::vector<sample_driver> THREE_DRIVERS = {{.folder = "1\\", .date = "1/1/2013"},
                                                  {.folder = "2\\", .date = "1/1/2012"},
                                                  {.folder = "3_nb\\"}};

// Member order matters here: the list is built on the first bundle's matches, so the bundles come
// before it and are destroyed after it.
class item_list : public with_list_defaults {
 protected:
  // The zones and scroll positions that the tests expect hold for this window size.
  item_list() {
    list.width = 700;
    list.height = 600;
  }

  // Stands in for a scan of the machine. The earlier bundle stays alive during the handover,
  // because the list still refers to its matches and carries ticks over from them. The list is
  // settled afterwards, so a test starts with items at rest. The returned bundle may be changed
  // later, but the list must then be filtered again to take notice.
  sample_bundle& rescan(const std::vector<sample_device>& devices,
                        const std::vector<sample_driver>& drivers, bool is_snapshot = false) {
    sample_bundle& next = bundles_.emplace_back(devices, drivers);
    next.machine.is_snapshot = is_snapshot;
    manager_handover(list, next.matches, rules);
    settle();
    return next;
  }

  // A time 1000 ticks past the start of the animation lies beyond the end of the glide, so a
  // single call brings the items to their places without waiting on a clock.
  void settle() { manager_animate(list, list.anim_start + 1000, scroll); }

  // The device items that meet a test: a driver by its folder, a header by its pack.
  std::vector<std::string> items_where(auto test) const {
    std::vector<std::string> names;
    for (const itembar& item : device_items(list)) {
      // The test is a pointer to a member, such as visible or checked, and any value but zero
      // passes; visible can hold several kinds of yes.
      if (!std::invoke(test, item)) continue;
      if (item.kind == KIND_HEADER) {
        names.push_back(to_ansi(hwidmatch_getdrpname(*item.hwidmatch)));
      } else if (item.hwidmatch) {
        names.emplace_back(hwidmatch_getinfpath(*item.hwidmatch));
      } else {
        // An item with neither header nor driver stands for a device that no driver fits, so the
        // device's own description names it.
        names.push_back(
            to_ansi(state_text(list.matcher->state, item.devicematch->device->devicedesc)));
      }
    }
    return names;
  }
  std::vector<std::string> shown() const { return items_where(&itembar::visible); }
  std::vector<std::string> ticked() const { return items_where(&itembar::checked); }

 private:
  // A deque, as adding at its end leaves the existing bundles where they are; the list and the
  // callers of rescan hold references into them. It starts with one bundle because the list needs
  // matches from the outset.
  std::deque<sample_bundle> bundles_{1};

 protected:
  manager list{bundles_.front().matches, host};
  filter_rules rules;
  int scroll = 0;
};

// Packs are ordered by name, so "a" comes first though its device is given third. The device
// without a driver is given first and ends up last. Within pack "b" the devices do not keep their
// given order: d2 stands before d1.
TEST_F(item_list, orders_devices_by_pack_and_heads_each_run_with_its_name) {
  rules.shows_pack_names = true;
  rescan({{.name = u"none", .hwids = {u"N"}, .problem = 28},
          {.hwids = {u"D1"}},
          {.hwids = {u"D2"}},
          {.hwids = {u"D3"}}},
         {{.pack = u"b", .folder = "d1\\", .ids = "D1"},
          {.pack = u"b", .folder = "d2\\", .ids = "D2"},
          {.pack = u"a", .folder = "d3\\", .ids = "D3"}});
  EXPECT_THAT(shown(), ElementsAre("a", "d3\\", "b", "d2\\", "d1\\", "none"));
}

TEST_F(item_list, filters_offer_only_improvements_unless_asked_for_more) {
  // Without this bit a device may show its other fitting drivers too, not just the best one.
  constexpr std::uint32_t ALL = FILTER_DEFAULT & ~FILTER_SHOW_ONE;
  const sample_device working{.installed = {{.year = 2011}}};
  const sample_driver good{.folder = "good\\"}, copy{.folder = "copy\\"};
  // It is newer than the others but signed for another Windows, so it sorts behind even the worse
  // one, which is signed: validity counts before score and date.
  const sample_driver weak{.folder = "weak\\", .date = "1/1/2013", .signed_for = "2:5.1"};
  // Its line names the device's ID in second place, which gives a poorer rank than a first place
  // does.
  const sample_driver worse{.folder = "worse\\", .ids = "X,PCI\\A"};
  const sample_driver same{.folder = "same\\", .date = "5/1/2011"};
  const struct {
    sample_device device;
    std::vector<sample_driver> drivers;
    std::uint32_t filters;
    std::vector<std::string> shown;
  } cases[] = {
      {NEEDS_DRIVER, THREE_DRIVERS, FILTER_DEFAULT, {"1\\"}},
      {NEEDS_DRIVER, THREE_DRIVERS, ALL, {"1\\", "2\\"}},
      {NEEDS_DRIVER, THREE_DRIVERS, ALL | FILTER_SHOW_INVALID, {"1\\", "2\\", "3_nb\\"}},
      {NEEDS_DRIVER, {good, copy}, ALL, {"good\\"}},
      {NEEDS_DRIVER, {good, copy}, ALL | FILTER_SHOW_DUP, {"good\\", "copy\\"}},
      {working, {good, weak, worse}, ALL, {"good\\"}},
      {working, {good, weak, worse}, ALL | FILTER_SHOW_OLD, {"good\\", "worse\\", "weak\\"}},
      {working, {same, worse}, FILTER_DEFAULT | FILTER_SHOW_OLD, {}},
      {working, {}, FILTER_DEFAULT, {}},
      {working, {}, FILTER_SHOW_NF_UNKNOWN, {"Device"}},
  };
  // The handover filters by the fixture's rules first; the second filtering applies the case's own
  // bits to the same items. A failure names its case by its index in the table.
  for (const auto& each : cases) {
    rescan({each.device}, each.drivers);
    manager_filter(list, {.filters = each.filters});
    EXPECT_EQ(shown(), each.shown) << "case " << &each - cases;
  }
}

// Nothing is installed from another machine's snapshot, and the list says whose it is.
TEST_F(item_list, a_snapshots_list_says_so_and_offers_no_restore_point) {
  // The snapshot comes first, so the second turn also shows that its notice goes away again and
  // the restore point returns.
  for (const bool is_snapshot : {true, false}) {
    rescan({NEEDS_DRIVER}, THREE_DRIVERS, is_snapshot);
    EXPECT_EQ(list.items[SLOT_SNAPSHOT].visible != 0, is_snapshot);
    EXPECT_EQ(list.items[SLOT_RESTOREPNT].visible != 0, !is_snapshot);
  }
}

TEST_F(item_list, a_driver_yet_to_be_downloaded_does_not_hide_one_at_hand) {
  sample_bundle& bundle = rescan(
      {NEEDS_DRIVER},
      {{.pack = u"web", .folder = "1\\", .date = "1/1/2013"}, {.pack = u"here", .folder = "2\\"}});
  // This changes the pack behind the lead driver after the handover, so the list must be filtered
  // once more before it can show the effect.
  bundle.packs.packs[1].type = pack_type::index_only;
  manager_filter(list, rules);
  EXPECT_THAT(shown(), ElementsAre("1\\", "2\\"));
  EXPECT_FALSE(manager_drpunused(list, u"WEB"));
  EXPECT_TRUE(manager_drpunused(list, u"here"));
  // The text is put together from parts: the missing driver, the problem number, then the note
  // that the pack is yet to be fetched.
  EXPECT_EQ(str_status(list.items[LEAD]),
            lang_text(STR_STATUS_MISSING) + u",28" + lang_text(STR_UPD_WEBSTATUS));
}

TEST_F(item_list, a_status_reads_and_looks_as_its_bits_say) {
  rescan({NEEDS_DRIVER, {.hwids = {u"none"}}}, THREE_DRIVERS);
  itembar& lead = list.items[LEAD];
  const std::u16string same_current = lang_text(STR_STATUS_SAME_CUR);
  // The bits, by the texts they give: 0x01 better, 0x02 same, 0x08 invalid, 0x10 missing, 0x20
  // newer, 0x40 current, 0x800 duplicate. So 0x42 reads as same and current, while 0x23 fits two
  // pairs, better and newer as well as same and newer. A failed install changes the box from 44 to
  // 76 and leaves the text alone, but an invalid driver keeps its box, 56, even then.
  const struct {
    std::uint32_t status;
    validity altsectscore;
    string_id textid;
    std::u16string text;
    int box;
  } cases[] = {
      {0x42, ALTSECT_SIGNED, STR_EMPTY, same_current, 44},
      {0x42, ALTSECT_VALID, STR_EMPTY, same_current + lang_text(STR_STATUS_NOTSIGNED), 52},
      {0x842, ALTSECT_SIGNED, STR_EMPTY, same_current + lang_text(STR_STATUS_DUP), 44},
      {0x42, ALTSECT_SIGNED, STR_INST_FAILED, same_current, 76},
      {0x4A, ALTSECT_SIGNED, STR_INST_FAILED, lang_text(STR_STATUS_INVALID), 56},
      {0x10, ALTSECT_SIGNED, STR_EMPTY, lang_text(STR_STATUS_MISSING) + u",28", 54},
      // Every pair that fits is told, but only an exact one picks a box.
      {0x23, ALTSECT_SIGNED, STR_EMPTY,
       lang_text(STR_STATUS_BETTER_NEW) + lang_text(STR_STATUS_SAME_NEW), 34},
  };
  for (const auto& each : cases) {
    // The fields are overwritten in the match itself with no new filtering, so text and box must
    // be worked out from the present values at each call.
    lead.hwidmatch->status = each.status;
    lead.hwidmatch->altsectscore = each.altsectscore;
    lead.textid = each.textid;
    EXPECT_EQ(str_status(lead), each.text) << "case " << &each - cases;
    EXPECT_EQ(box_status(list, LEAD), each.box) << "case " << &each - cases;
  }

  // The second device has an ID that no driver names, and such devices stand at the end of the
  // list.
  const int no_driver = list.items.count() - 1;
  list.items[no_driver].devicematch->status = STATUS_NF_MISSING | STATUS_NF_STANDARD;
  EXPECT_EQ(str_status(list.items[no_driver]),
            lang_text(STR_STATUS_NF_STANDARD) + lang_text(STR_STATUS_NF_MISSING));
  EXPECT_EQ(box_status(list, no_driver), 64);
  EXPECT_EQ(item_validity(list.items[no_driver]), ALTSECT_INVALID);

  // The summary and the restore point each have states of their own.
  const std::tuple<int, string_id, int> special[] = {
      {SLOT_EXTRACTING, STR_INST_STOPPING, 76},
      {SLOT_EXTRACTING, STR_REST_CREATING, 34},
      {SLOT_RESTOREPNT, STR_REST_CREATING, 70},
      {SLOT_RESTOREPNT, STR_INST_INSTALLING, 34},
  };
  // The same text gives different boxes in different slots: while a restore point is being
  // created, the summary shows 34 and the restore point's own item 70.
  for (const auto& [slot, textid, box] : special) {
    list.items[slot].textid = textid;
    EXPECT_EQ(box_status(list, slot), box) << slot << ' ' << textid;
  }
}

TEST_F(item_list, a_device_keeps_one_tick_and_ticking_collapses_its_group) {
  rescan({{}}, THREE_DRIVERS);
  manager_selectall(list);
  EXPECT_TRUE(list.items[SLOT_RESTOREPNT].checked);
  // Opening the group brings up the second driver but not the invalid third, which the filter
  // still holds back.
  manager_expand(list, LEAD);
  EXPECT_THAT(shown(), ElementsAre("1\\", "2\\"));

  // Ticking the alternative takes the tick from the lead, as a device can get one driver at a
  // time.
  manager_toggle(list, SECOND);
  EXPECT_THAT(ticked(), ElementsAre("2\\"));
  // The item stays visible for another reason than before: the group has closed, but its ticked
  // member is kept in view.
  EXPECT_EQ(list.items[SECOND].visible, VIS_KEPT);

  // With no filter bits set even the lead disappears, and the tick alone keeps the second driver
  // shown.
  manager_filter(list, {.filters = 0});
  EXPECT_THAT(shown(), ElementsAre("2\\"));
  // When only each device's lead is weighed, not even a tick keeps an alternative.
  manager_filter(list, {.filters = 0, .weighs_lead_only = true});
  EXPECT_THAT(shown(), IsEmpty());
  EXPECT_THAT(ticked(), IsEmpty());
}

TEST_F(item_list, an_install_pass_limits_the_ticking) {
  rescan({{}}, THREE_DRIVERS);
  installstate = INSTALL_RUNNING;
  manager_toggle(list, LEAD);
  download_running = true;
  // During a download, clearing all ticks has no effect, so the one just set survives.
  manager_selectnone(list);
  EXPECT_THAT(ticked(), ElementsAre("1\\"));

  download_running = false;
  // Taking away a tick in the middle of a pass marks the item as stopping. Selecting all
  // afterwards does not tick it again.
  manager_toggle(list, LEAD);
  EXPECT_EQ(list.items[LEAD].textid, STR_INST_STOPPING);
  manager_selectall(list);
  EXPECT_THAT(ticked(), IsEmpty());
}

TEST_F(item_list, the_hit_test_tells_the_zones_apart) {
  rescan({{}}, THREE_DRIVERS);
  // Opening the group sets the items gliding; they must come to rest before the hit test, since
  // the table's numbers refer to their final places.
  manager_expand(list, LEAD);
  settle();
  // The restore-point item's top is at 15, the lead's at 52, the alternative's at 89.
  const std::tuple<int, int, list_hit> cases[] = {
      {9, 60, {}},
      {20, 52, {HIT_NO_ITEM, ZONE_TEXT}},
      {20, 60, {LEAD, ZONE_CHECKBOX}},
      {20, 55, {LEAD, ZONE_ELSEWHERE}},
      {445, 60, {LEAD, ZONE_TEXT}},
      {645, 60, {LEAD, ZONE_ELSEWHERE}},
      {646, 60, {LEAD, ZONE_EXPAND}},
      {20, 100, {HIT_OUTSIDE, ZONE_ELSEWHERE}},
      {50, 100, {SECOND, ZONE_CHECKBOX}},
      {660, 100, {SECOND, ZONE_ELSEWHERE}},
  };
  // Neighbouring points pin down the borders. At y 52, right on the lead's top, nothing is hit,
  // while 55 is inside it; x 645 is still outside the expand zone and 646 within. The alternative
  // is indented, so x 20 misses it and x 50 finds its checkbox, and at x 660 it has no expand
  // zone.
  for (const auto& [x, y, hit] : cases)
    EXPECT_EQ(manager_hitscan(list, x, y, 0), hit) << x << ' ' << y;

  // Even an empty text brings the indexing item into view. Positions are then worked out anew and
  // the glide is ended, so that the next hits see the new layout.
  itembar_settext(list, SLOT_INDEXING, u"", 0);
  manager_setpos(list);
  settle();
  // Scrolled by 74, the point at y 30 would be at 104 in a list that moved as a whole, yet it
  // still hits this item, which does not scroll.
  EXPECT_EQ(manager_hitscan(list, 100, 30, 74).index, SLOT_INDEXING);
  EXPECT_EQ(manager_hitscan(list, 100, 10, 50).index, HIT_NO_ITEM);  // behind the pinned area
}

TEST_F(item_list, a_very_long_list_glides_scrolls_and_comes_to_rest) {
  rescan(std::vector<sample_device>(1500, NEEDS_DRIVER), {{}});
  const int last = list.items.count() - 1;
  // Items stand 37 apart, with the restore point at 15 and 1500 devices below it, so the last top
  // is 15 + 55500 = 55515. The point at y 10, scrolled by that much, falls 10 below it.
  constexpr int LAST_TOP = 15 + 1500 * 37;
  EXPECT_EQ(manager_hitscan(list, 100, 10, LAST_TOP).index, last);

  // Removing the restore point shifts the devices, which gives the last item a distance to glide.
  manager_filter(list, {.allows_restore_point = false});
  manager_scrollto(list, last);
  EXPECT_TRUE(manager_animate(list, list.anim_start + 250, scroll));
  EXPECT_EQ(whole_pixels(list.items[last].y), LAST_TOP + 18);

  const tick later = list.anim_start + 1000;
  // The time stands still here, long after the glide's end, so what is left to finish is the
  // scrolling. The limit on steps turns a list that never comes to rest into a failed check below
  // instead of an endless loop.
  for (int step = 0; step < 100'000 && manager_animate(list, later, scroll); ++step) {
    scroll = std::min(scroll, manager_contentheight(list) - list.height);  // as the window does
  }
  EXPECT_FALSE(manager_animate(list, later, scroll));
  EXPECT_EQ(manager_hitscan(list, 100, list.height - 30, scroll).index, last);
}

TEST_F(item_list, a_rescan_keeps_ticks_with_their_own_driver_and_device) {
  const sample_device left{.name = u"left"}, right{.name = u"right"};
  const sample_driver old_driver{.pack = u"old", .folder = "old\\"};
  rescan({left, right}, {old_driver});
  // The second device's driver is ticked: with one driver for each device, this place belongs to
  // "right", whose device index is 1 at this point.
  manager_toggle(list, SECOND);
  list.installer_curitem = SECOND;

  // The new pack's driver has the same index in its pack, and the devices have changed places.
  rescan({right, left}, {{.pack = u"new", .folder = "new\\", .date = "1/1/2013"}, old_driver});
  EXPECT_THAT(ticked(), ElementsAre("old\\"));
  // The place is the same as before but now holds the second driver of the first device: the new
  // pack's driver leads and the old one follows. The device index, now 0 instead of 1, shows that
  // the tick followed "right" to its new position, as did the installer's current item.
  EXPECT_TRUE(list.items[SECOND].checked);
  EXPECT_EQ(list.items[SECOND].device_index, 0);
  EXPECT_EQ(list.installer_curitem, SECOND);

  options.log_verbose.set(LOG_VERBOSE_DEVSYNC);
  // None of the five is "right", so the tick has nowhere to go, and the installer's current item
  // falls back to the empty slot.
  rescan(std::vector<sample_device>(5, left), {old_driver});
  EXPECT_THAT(ticked(), IsEmpty());
  EXPECT_EQ(list.installer_curitem, SLOT_EMPTY);

  // The capture starts only now, so the text holds the changes of the last handover: one "right"
  // added, the "left" devices deleted.
  const captured_log log;
  rescan({right}, {old_driver});
  EXPECT_THAT(log.text(), HasSubstr("\nAdded   $0012||right|0|\n"));
  EXPECT_THAT(log.text(), HasSubstr("\nDeleted $0021||left|0|\n"));
}

TEST_F(item_list, a_fresh_rescan_drops_the_ticks_unless_a_pass_is_running) {
  for (const install_state state : {INSTALL_RUNNING, INSTALL_IDLE}) {
    rescan({{}}, {{}});
    manager_selectall(list);
    installstate = state;
    // Without this flag a rescan starts afresh. The flag is cleared in both turns, so the state of
    // the pass alone decides whether the tick survives.
    installmode.clear(RESCAN_KEEPSTATE);
    rescan({{}}, {{}});
    EXPECT_EQ(manager_countticked(list), state == INSTALL_RUNNING ? 1 : 0);
  }
}

// What the matcher decided, which the test list must leave alone.
std::vector<std::uint32_t> verdicts_of(const matcher& matches) {
  // The values are copied into plain numbers, so a vector taken earlier still holds the old
  // verdicts after the matches have been written to.
  std::vector<std::uint32_t> verdicts;
  for (const hwidmatch& each : matches.hwidmatches) {
    verdicts.insert(verdicts.end(), {each.status, static_cast<std::uint32_t>(each.altsectscore)});
  }
  for (const devicematch& each : matches.devicematches) verdicts.push_back(each.status);
  return verdicts;
}

TEST_F(item_list, the_test_list_shows_every_box_and_leaves_no_trace) {
  // There are more devices than the test list has samples: 21 are shown and 4 are left over, which
  // checks that the surplus is hidden.
  const std::vector<sample_device> devices(25, {.installed = {{.year = 2011}}});
  rescan(devices, {{}});
  // The folder gets a value first, so that a test list which failed to put the option back would
  // be noticed.
  options.drpext_dir.store(u"E:\\packs");
  const std::vector<std::uint32_t> verdicts = verdicts_of(*list.matcher);
  manager_testitems(list, rules);
  EXPECT_EQ(verdicts_of(*list.matcher), verdicts);
  EXPECT_EQ(options.drpext_dir.load(), u"E:\\packs");
  options.drpext_dir.store({});
  std::vector<int> boxes;
  for (int index = RES_SLOTS; index < list.items.count(); ++index) {
    if (list.items[index].visible) boxes.push_back(box_status(list, index));
  }
  EXPECT_THAT(boxes, ElementsAre(70, 70, 70, 72, 74, 76, 56, 54, 44, 36, 38, 40, 42, 44, 46, 48, 50,
                                 52, 60, 64, 62));
  // Its groups do not ascend: each hidden header keeps the number that it had.
  EXPECT_EQ(manager_groupsize(list, list.items[LEAD].group), 6);
  // The four drivers beyond the samples are hidden in a group of their own.
  EXPECT_EQ(manager_groupsize(list, list.items.back().group), 4);

  // An ordinary handover must bring back all 25 devices, including the hidden surplus, with
  // neither ticks nor notices left over from the test list.
  rescan(devices, {{}});
  EXPECT_EQ(shown().size(), devices.size());
  EXPECT_THAT(ticked(), IsEmpty());
  EXPECT_FALSE(list.items[SLOT_VIRUS_AUTORUN].visible);

  // Only a search for packs misses them.
  for (const bool in_path_mode : {false, true}) {
    options.flags.assign(FLAG_PATHMODE, in_path_mode);
    manager_testitems(list, rules);
    // With no drivers at all, the notice about missing packs appears in normal mode and stays away
    // in path mode.
    rescan(devices, {});
    EXPECT_EQ(list.items[SLOT_NODRIVERS].visible, in_path_mode ? 0 : VIS_FILTER);
  }
  options.flags.assign(FLAG_PATHMODE, false);
}

}  // namespace
}  // namespace tarnel
