// The course of a pass: results, stopping, retries, hand-overs and autoinstall.

#include <chrono>
#include <thread>

#include "core/format.h"
#include "core/log_lines.h"
#include "installer/fake_machine.h"

namespace tarnel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;
using testing::UnorderedElementsAre;

constexpr int SEVENZIP_NO_MEMORY = 8;
// A wait that takes the token can miss the stop with GCC 12 on Windows, so the stand-ins poll it.
constexpr std::chrono::milliseconds STOP_POLL_PERIOD{10};

using pass = fake_machine;

// A, B and C share a pack and so one run; E is not ticked and is never extracted.
TEST_F(pass, shows_each_result_and_sums_them_up_in_the_exit_code) {
  offer_ticked({{"A"}, {"B"}, {"C"}, {"D", u"d.7z"}, {"E", u"e.7z"}});
  toggle("E");
  manager_setrestorepnt(*live.lock(), true);
  results = {{"B", {.reboot = true}}, {"C", {.code = 5}}};
  // The file d.7z stays on the disk, so its run succeeds but delivers nothing. D has to fail
  // because its .inf is missing, not because of an exit code.
  pack_contents.erase("d.7z");
  install();

  EXPECT_THAT(steps, ElementsAre("restore point"));
  EXPECT_THAT(extractions, ElementsAre(R"(a.7z A\ B\ C\)", R"(d.7z D\)"));
  EXPECT_THAT(installed, SizeIs(3));
  EXPECT_EQ(item(SLOT_RESTOREPNT).textid, STR_REST_FAILED);
  EXPECT_FALSE(item(SLOT_RESTOREPNT).checked);
  EXPECT_EQ(item("A").textid, STR_INST_OK);
  EXPECT_EQ(item("B").textid, STR_INST_REBOOT);
  EXPECT_EQ(item("C").textid, STR_INST_FAILED);
  EXPECT_EQ(item("C").error_code, 5);
  EXPECT_TRUE(item("C").visible & VIS_EXPANDED);
  EXPECT_EQ(item("D").textid, STR_EXTR_FAILED);
  EXPECT_EQ(item("E").textid, STR_EMPTY);
  EXPECT_EQ(item(SLOT_EXTRACTING).textid, STR_INST_COMPLITED_RB);
  EXPECT_EQ(installstate, INSTALL_FINISHED);
  // A and B succeeded (2), C and D failed (2 * 0x10000), and B wants a reboot (0x40000000). The
  // failed restore point is not counted.
  EXPECT_EQ(outcome.exit_code(), 0x40020002u);
}

// Each of the two packs has 500 of the 1000, and extraction takes 450 of that. The hook sees half
// of it (225), then the start of the installation (450), and the same again 500 further on.
TEST_F(pass, the_header_shows_the_share_of_the_whole) {
  offer_ticked({{"A"}, {"B", u"b.7z"}});
  std::vector<int> shown;
  while_extracting = while_installing = [&] { shown.push_back(item(SLOT_EXTRACTING).permille); };
  install();
  EXPECT_THAT(shown, ElementsAre(225, 450, 725, 950));
}

// The pass starts with B. During that run A is ticked and B unticked, so B is given up, C follows
// as the next in the list, and A, though above them, still gets its turn.
TEST_F(pass, follows_the_ticks_as_the_user_changes_them) {
  offer_ticked({{"A"}, {"B", u"b.7z"}, {"C", u"c.7z"}});
  toggle("A");
  while_extracting = [&] {
    // Later runs must not toggle again, or the ticks would flip back.
    if (extractions.size() > 1) return;
    toggle("A");
    toggle("B");
  };
  install();
  EXPECT_THAT(installed, ElementsAre(StartsWith("C"), StartsWith("A")));
  EXPECT_EQ(item("B").textid, STR_INST_STOPPING);
  // Only C and A count; B is neither a success nor a failure.
  EXPECT_EQ(outcome.exit_code(), 2u);
}

// Both rows are ticked but offer nothing to install. A pass that went by the ticks alone would
// wait for them for ever.
TEST_F(pass, ends_although_a_hidden_item_or_a_header_is_ticked) {
  offer_ticked({{"A"}});
  // The lock is held while index_of() takes it again, so it has to let the same thread in twice.
  live.lock()->items[index_of("A")].visible = 0;
  live.lock()->items[index_of("A") - 1].visible = VIS_FILTER;
  live.lock()->items[index_of("A") - 1].checked = true;
  install();
  EXPECT_THAT(installed, IsEmpty());
}

// The further starts during the pass must do nothing: there is one fetch and no "open" in steps.
// Since the pass ends within that fetch, B is not fetched and the ticked restore point is not
// made.
TEST_F(pass, runs_from_the_moment_it_is_started_and_shutdown_ends_its_wait) {
  offer_ticked(
      {{.hwid = "A", .type = pack_type::index_only}, {.hwid = "B", .type = pack_type::index_only}});
  manager_setrestorepnt(*live.lock(), true);
  autoinstall.arm();
  event fetching{event::reset_mode::manual};
  while_fetching = [&](std::stop_token stop) {
    fetching.set();
    while (!stop.stop_requested()) std::this_thread::sleep_for(STOP_POLL_PERIOD);
  };
  subject->start_install();
  subject->start_install();
  subject->start_extract(u"nowhere");
  EXPECT_FALSE(subject->autoinstall_step());
  // From here on the pass is known to be inside fetch_packs().
  fetching.wait();
  EXPECT_TRUE(item("A").checked);  // The list is not locked meanwhile.
  // Ending the installer stops the pass and waits for it; the hook uses the local event, so this
  // has to happen before the test returns.
  subject.reset();

  EXPECT_THAT(steps, ElementsAre("fetch a.7z"));
  EXPECT_THAT(extractions, IsEmpty());
  EXPECT_EQ(installstate, INSTALL_IDLE);
  EXPECT_EQ(item(SLOT_EXTRACTING).textid, STR_INST_STOPPING);
  EXPECT_FALSE(autoinstall.is_on());
}

// An extraction can be broken off and counts for nothing. An installation that has begun runs to
// its end and counts as 1, although its row shows STR_INST_STOPPING as well.
TEST_F(pass, a_stop_aborts_an_extraction_but_counts_an_installation) {
  for (const bool is_installing : {false, true}) {
    offer_ticked({{"A"}, {"B", u"b.7z"}});
    event reached{event::reset_mode::manual};
    event stopped{event::reset_mode::manual};
    // Clears the hook of the round before, which refers to events that no longer exist.
    while_extracting = while_installing = [] {};
    (is_installing ? while_installing : while_extracting) = [&] {
      reached.set();
      stopped.wait();
    };
    subject->start_install();
    // The pass now waits inside the hook, so the stop arrives in the middle of the work, not
    // before or after it.
    reached.wait();
    subject->stop();
    stopped.set();
    wait_for_pass();

    EXPECT_EQ(outcome.exit_code(), is_installing ? 1u : 0u);
    EXPECT_EQ(item("A").textid, STR_INST_STOPPING);
    EXPECT_FALSE(item("B").checked);
    EXPECT_EQ(installstate, INSTALL_IDLE);
    // An empty list drops the old rows, so the next round does not inherit their results.
    rescan({});
  }
}

// Until the snapshot is written the pass has to hold back. A call that came too early would be
// noted as "restore point while saving" or "install while saving" and break the comparison of
// steps.
TEST_F(pass, calls_on_the_system_only_once_the_scan_is_saved_or_it_is_stopped) {
  for (const bool is_stopped : {true, false}) {
    installstate = INSTALL_IDLE;
    offer_ticked({{"A"}});
    manager_setrestorepnt(*live.lock(), true);
    // Cleared so that the loop below can tell when the pass has reached this row.
    live.lock()->items[SLOT_RESTOREPNT].textid = STR_EMPTY;
    live.expect_snapshot();
    subject->start_install();
    // The restore point comes first.
    while (item(SLOT_RESTOREPNT).textid == STR_EMPTY) std::this_thread::yield();
    is_stopped ? subject->stop() : live.snapshot_written();
    wait_for_pass();

    // If stopped while waiting, the pass ends without having called the system at all.
    EXPECT_EQ(steps, is_stopped ? names{} : names{"restore point"});
    EXPECT_THAT(installed, SizeIs(is_stopped ? 0 : 1));
    EXPECT_EQ(installstate, is_stopped ? INSTALL_IDLE : INSTALL_FINISHED);
    steps.clear();
    rescan({});
  }
}

// Lack of memory is tried again at once, up to 60 times, which makes 61 runs. A pack that has
// vanished is looked for once a second for up to 60 seconds and run again only if it is back: with
// 3 seconds away, 2 runs and 3 pauses. A damaged pack, or one that was never downloaded, gets a
// single run.
TEST_F(pass, retries_an_extraction_within_limits) {
  const struct {
    const char* what;
    std::deque<int> failures;
    int seconds_away;
    pack_type type;
    std::size_t runs;
    int seconds_waited;
    string_id result;
  } cases[] = {
      {"damaged", {SEVENZIP_FATAL}, 0, pack_type::indexed, 1, 0, STR_EXTR_FAILED},
      {"short of memory once", {SEVENZIP_NO_MEMORY}, 0, pack_type::indexed, 2, 0, STR_INST_OK},
      {"and for good", std::deque(99, SEVENZIP_NO_MEMORY), 0, pack_type::indexed, 61, 0,
       STR_EXTR_FAILED},
      {"away for a while", {}, 3, pack_type::indexed, 2, 3, STR_INST_OK},
      {"back at the last moment", {}, 60, pack_type::indexed, 2, 60, STR_INST_OK},
      {"gone", {}, 99, pack_type::indexed, 1, 60, STR_EXTR_FAILED},
      {"never downloaded", {}, 99, pack_type::index_only, 1, 0, STR_EXTR_FAILED},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    offer_ticked({{.hwid = "A", .type = each.type}});
    extractions.clear();
    extractor_failures = each.failures;
    // offer_ticked() has just written the pack, so it has to be taken away again.
    if (each.seconds_away > 0) delete_file(disk.path(u"packs\\a.7z"));
    int waited = 0;
    while_pausing = [&] {
      // Each pause counts as one second, and the pack returns during the pause of that number.
      if (++waited == each.seconds_away) disk.write(u"packs\\a.7z", "");
    };
    install();

    EXPECT_EQ(extractions.size(), each.runs);
    EXPECT_EQ(waited, each.seconds_waited);
    EXPECT_EQ(item("A").textid, each.result);
    rescan({});
    // The step that follows a rescan also brings the state back to idle for the next row.
    EXPECT_FALSE(subject->autoinstall_step());
  }
}

// A folder cannot be made below a file. The extractor is not even started, and both items have to
// be marked as failed so that the pass can end.
TEST_F(pass, a_driver_that_no_folder_can_be_made_for_counts_as_failed) {
  disk.write(u"file", "");
  options.extractdir = disk.path(u"file\\temp");
  offer_ticked({{"A"}, {"B", u"b.7z"}});
  install();

  EXPECT_THAT(extractions, IsEmpty());
  EXPECT_EQ(item("A").textid, STR_EXTR_FAILED);
  EXPECT_EQ(item("B").textid, STR_EXTR_FAILED);
  EXPECT_EQ(outcome.exit_code(), 2 * EXIT_PER_FAILURE);
}

// The list is replaced from both threads, by the hooks and by the loop below. As "new" shifts the
// rows, a pass that remembered an index instead of the driver would install one twice or miss one.
TEST_F(pass, installs_each_driver_once_however_often_the_list_is_replaced) {
  std::vector<offer> offers;
  for (const char* name : {"A", "B", "C", "D", "E"}) offers.push_back({name, from_ansi(name)});
  offer_ticked(offers);
  std::vector<offer> more = offers;
  more.push_back({"new", u"0.7z"});  // Comes first in the list, and so moves all others.

  while_extracting = [&] { rescan(more); };
  while_installing = [&] { rescan(offers); };
  subject->start_install();
  for (int turn = 0; is_pass_running(); ++turn) {
    rescan(turn % 2 ? more : offers);
    std::this_thread::sleep_for(std::chrono::microseconds{50});
  }
  wait_for_pass();

  EXPECT_THAT(installed, SizeIs(offers.size()));
  for (const offer& each : offers) EXPECT_EQ(item(each.hwid).textid, STR_INST_OK) << each.hwid;
}

// A goes away while it is extracted and is not installed. B goes away during its own installation,
// yet its failure and its wish for a reboot still count: 0x40010001 with C's success.
TEST_F(pass, goes_on_when_the_current_device_is_unplugged) {
  const offer a{"A"}, b{"B", u"b.7z"}, c{"C", u"c.7z"};
  offer_ticked({a, b, c});
  results["B"] = {.code = 5, .reboot = true};
  while_extracting = [&] {
    if (extractions.size() == 1) rescan({b, c});
  };
  while_installing = [&] { rescan({c}); };
  install();

  EXPECT_THAT(installed, ElementsAre(StartsWith("B"), StartsWith("C")));
  EXPECT_EQ(item("C").textid, STR_INST_OK);
  // The result of the vanished B must not end up in this row.
  EXPECT_EQ(item(SLOT_EMPTY).textid, STR_EMPTY);
  EXPECT_EQ(outcome.exit_code(), 0x40010001u);
}

// Nothing is ticked at first; the steps do that. The first pass takes HUB and BAD, the second only
// CHILD, which has appeared meanwhile, and the third step reports the end. BAD is not tried again,
// although the list has lost its result.
TEST_F(pass, autoinstall_takes_new_devices_but_never_a_driver_twice) {
  const offer hub{"HUB"}, bad{"BAD"}, child{"CHILD"};
  // CHILD is included here so that its files are in the pack; the rescan below takes it out of the
  // list again.
  offer_ticked({hub, bad, child});
  manager_selectnone(*live.lock());
  autoinstall.arm();
  results["BAD"] = {.code = 5};

  rescan({hub, bad});
  for (int passes = 0; !subject->autoinstall_step(); ++passes) {
    // A third pass would mean that some driver is tried again without end.
    ASSERT_LT(passes, 2);
    wait_for_pass();
    installmode.clear(RESCAN_KEEPSTATE);  // as a device's arrival does: the results are lost
    rescan({hub, bad, child});
  }

  EXPECT_THAT(installed,
              UnorderedElementsAre(StartsWith("HUB"), StartsWith("BAD"), StartsWith("CHILD")));
  EXPECT_THAT(log.text(), HasSubstr(format_text(LOG_AUTOINSTALL_RESCAN, 1)));
  // HUB and CHILD succeeded, BAD failed once: 2 + 0x10000.
  EXPECT_EQ(outcome.exit_code(), 0x10002u);
  EXPECT_EQ(installstate, INSTALL_IDLE);
  EXPECT_FALSE(autoinstall.is_on());
}

// Unlike autoinstall, this option waits for the user's own pass. The step before it must start
// nothing, and the one after it reports the end without taking up B.
TEST_F(pass, the_reboot_option_finishes_without_ticking_more) {
  offer_ticked({{"A"}, {"B"}});
  toggle("B");
  toggle_reboot();
  EXPECT_FALSE(subject->autoinstall_step());
  ASSERT_EQ(installstate, INSTALL_IDLE) << "a rescan started a pass that nobody asked for";
  install();
  rescan({{"A"}, {"B"}});
  EXPECT_TRUE(subject->autoinstall_step());
  EXPECT_THAT(installed, ElementsAre(StartsWith("A")));
}

// The hook flips the option during each installation: on in the first round, so the step returns
// true, and off again in the second.
TEST_F(pass, follows_the_reboot_option_as_the_user_changes_it) {
  while_installing = toggle_reboot;
  for (const bool restarts : {true, false}) {
    offer_ticked({{"A"}, {"B"}});
    toggle("B");
    install();
    EXPECT_EQ(subject->autoinstall_step(), restarts);
    ASSERT_EQ(installstate, INSTALL_IDLE);
    // Otherwise the second round could take over A's result from the first and have nothing to
    // install.
    installmode.clear(RESCAN_KEEPSTATE);
  }
  EXPECT_THAT(installed, ElementsAre(StartsWith("A"), StartsWith("A")));
}

}  // namespace
}  // namespace tarnel
