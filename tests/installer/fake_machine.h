// An installer on a machine that only pretends: packs are tables, and installing is taking a note.
#pragma once

#include <gmock/gmock.h>

#include <deque>
#include <functional>
#include <map>

#include "installer/installer.h"
#include "manager/activity.h"
#include "manager/handover.h"
#include "manager/selection.h"
#include "platform/codepage.h"
#include "platform/event.h"
#include "support/built_in_vaults.h"
#include "support/captured_log.h"
#include "support/fresh_options.h"

namespace tarnel {

// A driver, and a device that needs it.
struct offer {
  std::string hwid;
  std::u16string pack = u"a.7z";
  // Built from the member above, so hwid has to stay declared first. The offer {"A"} thus means
  // A\driver.inf in a.7z.
  std::string folder = hwid + "\\";
  std::string inf = "driver.inf";
  pack_type type = pack_type::indexed;
};

// Device, pack and match belong together by their index: offer 2 has devices[2], packs[2] and
// hwidmatches[2]. Two offers from the same file still get a pack object each.
struct scan_result {
  scan_result(const std::u16string& pack_folder, const std::vector<offer>& offers) {
    for (const offer& each : offers) {
      machine.devices.push_back({});
      machine.devices.back().instanceid = state_addtext(machine, from_ansi(each.hwid));
      driverpack& pack = packs.packs.emplace_back(pack_folder, each.pack);
      const auto text = [&](std::string_view bytes) { return heap_memcpyz(pack.text, bytes); };
      pack.type = each.type;
      pack.inffiles.emplace_back().folder = text(each.folder);
      pack.inffiles.back().name = text(each.inf);
      pack.manufacturers.emplace_back();
      pack.descs.emplace_back();
      pack.hwids.emplace_back().id = text(each.hwid);
    }
    // Pointers to devices, packs and device matches are taken only from here on, when these lists
    // have their final size; growing them later could leave the pointers dangling.
    matches.devicematches.resize(offers.size());
    for (int index = 0; index < machine.devices.count(); ++index) {
      matches.devicematches[index] = {
          .device = &machine.devices[index], .first = index, .count = 1};
      matches.hwidmatches.push_back({.pack = &packs.packs[index],
                                     .devicematch = &matches.devicematches[index],
                                     .decorscore = 1,
                                     .altsectscore = ALTSECT_SIGNED,
                                     .status = STATUS_MISSING});
    }
  }

  state machine;
  collection packs;
  // Built from the two members above, so it has to come after them.
  matcher matches{machine, packs, {}};
};

// Tests call subject from their own thread, while the overrides below run on the pass's thread.
// The lists that record the calls have no lock, so read them from a hook or once the pass has
// ended.
class fake_machine : public with_fresh_options,
                     install_system,
                     pack_source,
                     pass_display,
                     list_host {
 protected:
  using names = std::vector<std::string>;

  fake_machine() {
    use_built_in_vaults();
    // A finished pass leaves another state behind, so each test starts by setting it back.
    installstate = INSTALL_IDLE;
    reboot_option = false;
    // Only the path is set. The folder does not exist yet, which lets tests check that a pass
    // removes what it has made.
    options.extractdir = disk.path(u"temp");
    options.flags.set(FLAG_EXTRACTDIR);
  }

  // Hands a new scan over to the list. The old one is freed, as in the program.
  void rescan(const std::vector<offer>& offers) {
    // After the swap next holds the old scan. It is declared before the lock, so the old scan is
    // freed last, when the list already refers to the new one and the lock has been released.
    auto next = std::make_unique<scan_result>(disk.path(u"packs"), offers);
    const auto list = live.lock();
    manager_handover(*list, next->matches, {});
    scan_.swap(next);
  }

  // Puts the drivers into their packs, shows them and ticks them.
  void offer_ticked(const std::vector<offer>& offers) {
    for (const offer& each : offers) {
      const std::string pack = to_ansi(each.pack);
      pack_contents[pack][each.folder + each.inf] = "inf from " + pack;
      pack_contents[pack][each.folder + "driver.sys"] = "code from " + pack;
      // An empty file will do, since extract() only looks whether the pack exists and takes the
      // contents from pack_contents.
      disk.write(u"packs\\" + each.pack, "");
    }
    rescan(offers);
    manager_selectall(*live.lock());
    // Off by default, so that steps holds a restore point only in tests that ask for one.
    manager_setrestorepnt(*live.lock(), false);
  }

  // Call it once for each pass started: the event resets itself, so a request that has been waited
  // for does not count for the next pass.
  void wait_for_pass() {
    do {
      // After a minute this leaves only wait_for_pass(), with a failure noted; the calling test
      // goes on.
      ASSERT_TRUE(rescan_requested_.wait_for(std::chrono::minutes{1}));
    } while (is_pass_running());
    const auto list = live.lock();  // The pass holds it to its very end.
  }

  void install() {
    subject->start_install();
    wait_for_pass();
  }

  void extract_to(std::u16string_view folder) {
    subject->start_extract(disk.path(folder));
    wait_for_pass();
  }

  int index_of(std::string_view hwid) {
    const auto list = live.lock();
    // Rows below RES_SLOTS are skipped, as the loop follows hwidmatch without a check. Should an
    // ID occur twice, the last row wins.
    for (int index = list->items.count() - 1; index >= RES_SLOTS; --index) {
      if (hwidmatch_gethwid(*list->items[index].hwidmatch) == hwid) return index;
    }
    // Hence item() of an ID that is not in the list gives the row SLOT_EMPTY, not an error.
    return SLOT_EMPTY;
  }
  // Returns a copy, so the result stays valid when the list is replaced or changed afterwards.
  item_state item(int index) { return live.lock()->items[index]; }
  item_state item(std::string_view hwid) { return item(index_of(hwid)); }
  void toggle(std::string_view hwid) { manager_toggle(*live.lock(), index_of(hwid)); }

  // The paths of all that lies below a folder of the disk, with a backslash after empty folders.
  names tree(const std::u16string& folder) {
    names paths;
    for (const folder_entry& entry : list_folder(disk.path(folder))) {
      const std::string name = to_ansi(entry.name);
      const names below = entry.is_folder ? tree(folder + u'\\' + entry.name) : names{};
      // Folders appear by themselves only if nothing lies below them, so removing a folder's last
      // file changes its line from "B\x" to "B\" instead of dropping it.
      if (below.empty()) paths.push_back(entry.is_folder ? name + '\\' : name);
      for (const std::string& path : below) paths.push_back(name + '\\' + path);
    }
    return paths;
  }
  // A missing file reads like an empty one; use path_exists() or tree() to tell them apart.
  std::string read(std::u16string_view path) { return read_file(disk.path(path), 99).value_or(""); }

  temp_folder disk;
  captured_log log;
  std::map<std::string, std::map<std::string, std::string>> pack_contents;
  std::map<std::string, install_result> results;  // by hardware ID; success where there is none
  std::deque<int> extractor_failures;             // the exit codes of the next runs

  // These run on the pass's thread.
  std::function<void()> while_extracting = [] {};
  std::function<void()> while_installing = [] {};
  std::function<void()> while_pausing = [] {};
  std::function<void(std::stop_token)> while_fetching = [](std::stop_token) {};

  names extractions;  // the pack of each run, then its folders
  names installed;    // the hardware ID, then what the .inf holds
  names steps;        // whatever else was asked for

 private:
  // Notes the run, then writes the files, and only then reports progress and the exit code. So a
  // run that is stopped or fails leaves its files behind, and clearing them away is up to the
  // installer.
  int extract(const extraction_request& request, extract_progress& progress) override {
    const std::string pack = to_ansi(name_part(request.pack));
    std::u16string folders;
    for (const std::u16string& folder : request.folders)
      folders += (folders.empty() ? u"" : u" ") + folder;
    extractions.push_back(pack + ' ' + to_ansi(folders));
    // A missing pack still counts as a run, but takes nothing from extractor_failures.
    if (!path_exists(request.pack)) return SEVENZIP_FATAL;

    for (const auto& [name, bytes] : pack_contents[pack]) {
      const std::u16string path = from_ansi(name);
      const auto holds = [&](std::u16string_view folder) { return path.starts_with(folder); };
      // A request without folders asks for the whole pack. Otherwise a file is taken if its path
      // starts with one of them: A\driver.sys for "A\".
      if (!request.folders.empty() && std::ranges::none_of(request.folders, holds)) continue;
      const std::u16string file = join_path(request.target, path);
      mkdir_r(folder_part(file));
      // Each extraction has to go to a place where none of its files lies yet.
      EXPECT_FALSE(path_exists(file)) << name;
      EXPECT_TRUE(replace_file(file, bytes));
    }
    progress.extract_settotal(100);
    // A stop is noticed here or after the hook, so a test that stops the pass within the hook gets
    // SEVENZIP_STOPPED.
    if (!progress.extract_setcompleted(50)) return SEVENZIP_STOPPED;
    while_extracting();
    if (!progress.extract_setcompleted(100)) return SEVENZIP_STOPPED;
    if (extractor_failures.empty()) return SEVENZIP_OK;
    // Removes the entry only after the return below has copied it.
    const scope_exit used{[&] { extractor_failures.pop_front(); }};
    return extractor_failures.front();
  }

  // A wait that has been stopped before only looks.
  bool is_saving() {
    std::stop_source looking;
    looking.request_stop();
    // With the token already stopped, false means that a snapshot is still awaited.
    return !live.wait_for_snapshot(looking.get_token());
  }

  install_result driver_install(std::u16string_view hwid, std::u16string_view inf,
                                extraction_folder&) override {
    if (is_saving()) steps.push_back("install while saving");
    // Reads the .inf at the moment of installing, so the note proves that the file was there and
    // which pack it came from, as in "A: inf from a.7z".
    installed.push_back(to_ansi(hwid) + ": " + read_file(inf, 99).value_or("no file"));
    while_installing();
    // An ID without an entry gets a default one, which means success.
    return results[to_ansi(hwid)];
  }

  bool create_restore_point() override {
    steps.push_back(is_saving() ? "restore point while saving" : "restore point");
    // Always fails, so a ticked restore point ends as STR_REST_FAILED while the pass goes on.
    return false;
  }
  void fetch_packs(std::span<const std::u16string> packs, std::stop_token stop) override {
    for (const std::u16string& pack : packs) steps.push_back("fetch " + to_ansi(pack));
    while_fetching(stop);
  }
  void open_folder(std::u16string_view folder) override {
    // Cuts off the changing path of the temporary folder, leaving "open \out\". The folder has to
    // lie below it.
    steps.push_back("open " + to_ansi(folder.substr(disk.path().size())));
  }
  // Returns without waiting, so a minute of retries costs a test no time. Hooks count the calls
  // instead.
  void pause(std::chrono::milliseconds, std::stop_token) override { while_pausing(); }
  // Only signals; a test that wants a new scan calls rescan() itself.
  void request_rescan(rescan_kind) override { rescan_requested_.set(); }

  void save_setup_log() override {}
  void show_progress(int) override {}
  void flash() override {}
  void redrawfield() override {}
  void redrawmainwnd() override {}
  void start_animation() override {}

  event rescan_requested_{event::reset_mode::automatic};
  // An empty scan, so that the list has something to refer to before the first rescan(). It has to
  // be declared before live.
  std::unique_ptr<scan_result> scan_ = std::make_unique<scan_result>(u"", std::vector<offer>{});

 protected:
  live_list live{scan_->matches, *this};
  run_outcome outcome;
  // Last, and so destroyed first, while the list, the hooks and the records that its pass uses
  // still exist. Being optional, it can also be ended in the middle of a test.
  std::optional<installer> subject{std::in_place,
                                   install_services{live, *this, *this, *this, outcome}};
};

}  // namespace tarnel
