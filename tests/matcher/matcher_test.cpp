/*
 * Checks how drivers are judged for a device: rank, score, validity and status, then the order of
 * the candidates and the log of the result. A sample bundle holds the machine, its devices and the
 * drivers on offer; matching reads all three and writes its verdicts into the matches. Most tables
 * go through judge, which builds a fresh bundle for one driver and one device, so their cases
 * cannot affect one another. Tests that need several candidates build a bundle themselves.
 */
#include "matcher/matcher.h"

#include <gmock/gmock.h>

#include "matcher/report.h"
#include "matcher/scores.h"
#include "matcher/validity.h"
#include "support/captured_log.h"
#include "support/fresh_options.h"
#include "support/sample_bundle.h"

namespace tarnel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using matching = with_fresh_options;

// The defaults mean 64-bit Windows 7, which is version 6.1; a case that names no system is judged
// for that.
struct os {
  std::uint32_t major = 6, minor = 1;
  int is64 = 1;
};

void set_os(state& machine, os windows) {
  machine.platform.major = windows.major;
  machine.platform.minor = windows.minor;
  machine.architecture = windows.is64;
}

// The judgement of one driver for one device. Only its numbers outlive the call.
hwidmatch judge(const sample_driver& driver, const sample_device& device = {}, os windows = {},
                match_rules rules = {}) {
  // The system and the rules are set before the match, as the verdicts depend on them. The driver
  // must name one of the device's IDs, or there is no candidate to return.
  sample_bundle bundle;
  set_os(bundle.machine, windows);
  bundle.matches.rules = rules;
  bundle.add(device);
  bundle.add(driver);
  bundle.match();
  EXPECT_EQ(bundle.candidates().size(), 1U);
  return bundle.matches.hwidmatches.front();
}

// The names are copied out in candidate order, so comparing the result checks the order as well as
// the choice.
std::vector<std::string> folders(std::span<const hwidmatch> candidates) {
  std::vector<std::string> names;
  for (const hwidmatch& each : candidates) names.emplace_back(hwidmatch_getinfpath(each));
  return names;
}

TEST_F(matching, rank_follows_the_id_s_places_in_the_device_and_on_the_line) {
  const sample_device device{.hwids = {u"pci\\a", u"PCI\\B"}, .compatids = {u"PCI\\C", u"PCI\\D"}};
  const std::pair<std::string, int> cases[] = {
      {"PCI\\A", 0},      {"PCI\\B", 1},      {"X,Y,PCI\\A", 0x1200},
      {"PCI\\C", 0x2000}, {"PCI\\D", 0x2001}, {"X,PCI\\D", 0x3101},
  };
  // A hardware ID counts from 0 and a compatible ID from 0x2000, by its place in the device. Any
  // but the first place on the line adds 0x1000 and 0x100 for each step. So PCI\D, second in both,
  // gives 0x2001 + 0x1100 = 0x3101. The lower-case pci\a shows that case is ignored.
  for (const auto& [ids, rank] : cases) EXPECT_EQ(judge({.ids = ids}, device).rank, rank) << ids;
}

TEST_F(matching, score_adds_penalty_feature_and_rank) {
  // The driver's ID comes second here, so that the rank is 1 and can be seen in the lowest digits
  // of the score.
  const sample_device device{.hwids = {u"X", u"PCI\\A"}};
  const std::string nt = "[Install.NT]\nFeatureScore=10\n", plain = "[Install]\nFeatureScore=10\n";
  const os xp{5, 1, 0}, seven32{6, 1, 0};
  // From Windows 7 down to the digits: 0x80000000 is added without a fitting catalog, 0x40000000
  // for an install section without .NT, the feature 0x10 stands in the upper half, and the rank 1
  // at the end. XP uses a shorter form, with 0x8000 and 0x4000 as the penalties and no feature.
  const std::tuple<std::string, std::string, os, std::uint32_t> cases[] = {
      {"CatalogFile", nt, {}, 0x0010'0001},
      {"CatalogFile.NTx86", nt, {}, 0x8010'0001},
      {"CatalogFile.NTx86", nt, seven32, 0x0010'0001},
      {"CatalogFile.NTamd64", plain, seven32, 0xC010'0001},
      {"CatalogFile", nt, xp, 1},
      {"None", nt, xp, 0x8001},
      {"None", plain, xp, 0xC001},
  };
  for (const auto& [key, install, windows, score] : cases) {
    EXPECT_EQ(judge({.catalog_key = key, .install = install}, device, windows).score, score) << key;
  }
  // The default driver's feature would add 0x00FF0000; with the rule turned off, only the rank of
  // 1 is left.
  EXPECT_EQ(judge({}, device, {}, {.counts_feature_score = false}).score, 1U);
}

TEST_F(matching, decorations_and_folder_markers_are_scored_for_this_windows) {
  // A score of 0 means that the section does not fit: the system is older than the decoration
  // asks, or of another architecture. A section with no decoration fits with the lowest score, 1.
  const std::tuple<std::string, os, int> decorations[] = {
      {"m.ntamd64.6.1", {}, 161},        {"m.ntamd64.6.1", {6, 0, 1}, 0},
      {"m.ntamd64.6.1", {6, 1, 0}, 0},   {"m.ntia64", {}, 0},
      {"m.ntamd64.10.0", {10, 0, 1}, 1}, {"m", {}, 1},
  };
  // The exact version scores above an earlier one: 5x86 gives 31 on XP and 21 on version 6.0. Here
  // 0 means that the folder has no marker, and a marker of the wrong architecture still gives a
  // little, as 3 for allx86 on a 64-bit system.
  const std::tuple<std::string, os, int> markers[] = {
      {"drv\\7X64\\lan\\", {}, 31},
      {"drv\\7x64\\", {10, 0, 1}, 21},
      {"allx86\\", {6, 1, 0}, 23},
      {"allx86\\", {}, 3},
      {"WinAll\\", {}, 7},
      {"drv\\lan\\", {}, 0},
      {"drv\\5x86\\", {5, 1, 0}, 31},
      {"drv\\5x86\\", {6, 0, 0}, 21},
  };
  // One machine serves both tables, as the system is set anew before each call.
  state machine;
  for (const auto& [section, windows, score] : decorations) {
    set_os(machine, windows);
    EXPECT_EQ(calc_decorscore(section, machine), score) << section;
  }
  for (const auto& [folder, windows, score] : markers) {
    set_os(machine, windows);
    EXPECT_EQ(calc_markerscore(machine, folder), score) << folder;
  }
}

TEST_F(matching, validity_follows_decoration_folder_and_catalog) {
  // PCI\A is there so that the sample driver matches at all; the first ID is what lets the folder
  // Intel_4th pass.
  const sample_device hub{.hwids = {u"IUSB3\\ROOT_HUB30&VID_8086&PID_9C31", u"PCI\\A"}};
  const sample_device atheros{.hwids = {u"PCI\\VEN_168C&DEV_002B&SUBSYS_30A117AA"}};
  const std::string atheros_ids = "PCI\\VEN_168C&DEV_002B&SUBSYS_30A117AA";
  // The driver's line stands under the first decoration. It is invalid when another decoration in
  // the file suits the system better, as 6.1 does, and unharmed by one that does not apply, as
  // 6.2. A catalog for other versions only lowers signed to valid.
  const std::tuple<sample_driver, sample_device, validity> cases[] = {
      {{}, {}, ALTSECT_SIGNED},
      {{.signed_for = "2:6.0,2:6.2"}, {}, ALTSECT_VALID},
      {{.decorations = "NTamd64,NTamd64.6.1"}, {}, ALTSECT_INVALID},
      {{.decorations = "NTamd64,NTamd64.6.2"}, {}, ALTSECT_SIGNED},
      {{.folder = "Intel_4th\\"}, {}, ALTSECT_INVALID},
      {{.folder = "Intel_4th\\"}, hub, ALTSECT_SIGNED},
      {{.folder = "Intel_2nd\\"}, hub, ALTSECT_INVALID},
      {{.folder = "L\\R\\", .version = "7.1"}, {}, ALTSECT_SIGNED},
      {{.folder = "L\\R\\", .version = "8.1"}, {}, ALTSECT_INVALID},
      {{.folder = "matchmarker\\7x64\\"}, {}, ALTSECT_SIGNED},
      {{.folder = "matchmarker\\7x86\\"}, {}, ALTSECT_INVALID},
      {{.decorations = "Realtek"}, {}, ALTSECT_SIGNED},
      {{.ids = atheros_ids, .decorations = "Realtek"}, atheros, ALTSECT_INVALID},
      {{.ids = atheros_ids}, atheros, ALTSECT_SIGNED},
  };
  for (const auto& each : cases) {
    const auto& [driver, device, expected] = each;
    EXPECT_EQ(judge(driver, device).altsectscore, expected) << "case " << &each - cases;
  }
}

// A catalog, a decoration or a folder marked for XP, seen from XP and from 32-bit Windows 7.
TEST_F(matching, what_is_marked_for_xp_is_judged_by_the_version_of_windows) {
  const os xp{5, 1, 0}, seven32{6, 1, 0};
  // Being signed for both systems takes the catalog out of the question, so that the remaining
  // cases turn on the decoration or the folder.
  const std::string both = "2:5.1,2:6.1";
  // The third column is the verdict on XP, the fourth on Windows 7. The folder marker works one
  // way: 5x86 is accepted on the later system, but 7x86 is refused on the earlier. The folders
  // that go by the driver's version accept just the system it is meant for.
  const std::tuple<sample_driver, validity, validity> cases[] = {
      {{.decorations = "NTx86", .signed_for = both}, ALTSECT_SIGNED, ALTSECT_SIGNED},
      {{.decorations = "NTx86", .signed_for = "2:5.1"}, ALTSECT_SIGNED, ALTSECT_VALID},
      {{.decorations = "NTx86", .signed_for = "2:6.1"}, ALTSECT_VALID, ALTSECT_SIGNED},
      {{.decorations = "NTx86.5.1,NTx86.6.1", .signed_for = both}, ALTSECT_SIGNED, ALTSECT_INVALID},
      {{.decorations = "NTx86.6.1,NTx86.5.1", .signed_for = both}, ALTSECT_INVALID, ALTSECT_SIGNED},
      {{.folder = "L\\R\\", .version = "5.1", .decorations = "NTx86", .signed_for = both},
       ALTSECT_SIGNED,
       ALTSECT_INVALID},
      {{.folder = "matchver\\", .version = "7.1", .decorations = "NTx86", .signed_for = both},
       ALTSECT_INVALID,
       ALTSECT_SIGNED},
      {{.folder = "matchmarker\\5x86\\", .decorations = "NTx86", .signed_for = both},
       ALTSECT_SIGNED,
       ALTSECT_SIGNED},
      {{.folder = "matchmarker\\7x86\\", .decorations = "NTx86", .signed_for = both},
       ALTSECT_INVALID,
       ALTSECT_SIGNED},
  };
  for (const auto& each : cases) {
    const auto& [driver, on_xp, on_seven] = each;
    EXPECT_EQ(judge(driver, {}, xp).altsectscore, on_xp) << "case " << &each - cases;
    EXPECT_EQ(judge(driver, {}, seven32).altsectscore, on_seven) << "case " << &each - cases;
  }
}

TEST_F(matching, notebook_drivers_need_a_laptop_of_their_maker) {
  for (const bool laptop : {false, true}) {
    sample_bundle bundle;
    bundle.machine.islaptop = laptop;
    bundle.machine.manuf = state_addtext(bundle.machine, u"Hewlett-Packard");
    bundle.add(sample_device{});
    bundle.add(sample_driver{.folder = "acer_nb\\"});
    bundle.add(sample_driver{.folder = "hp_nb\\"});
    bundle.match();
    for (const hwidmatch& each : bundle.candidates()) {
      // Both conditions are needed: on a desktop neither folder is valid, and on a laptop only the
      // one whose maker matches, with hp standing for Hewlett-Packard.
      EXPECT_EQ(hwidmatch_isvalid(each.altsectscore, each.decorscore),
                laptop && hwidmatch_getinfpath(each) == "hp_nb\\");
    }
  }
}

TEST_F(matching, status_compares_with_the_installed_driver) {
  const sample_driver invalid{.folder = "x_nb\\"};
  // Each value joins a comparison of rank with one of date: 0x84 is worse, 0x04, and older, 0x80.
  // With nothing installed, better stands alone, and an unfit driver adds 0x08. Problem 28 gives
  // 0x10 whatever the driver's validity, and so does a device that runs on a mere class ID. A
  // disabled device, problem 22, is still compared with what it has.
  const std::tuple<sample_driver, sample_device, std::uint32_t> cases[] = {
      {{}, {}, 0x1},
      {invalid, {}, 0x9},
      {invalid, {.problem = 28}, 0x10},
      {{}, {.installed = {{.id = u"pci\\cc_0300"}}}, 0x10},
      {{}, {.problem = 22, .installed = {{.year = 2011}}}, 0x22},
      {{}, {.installed = {{.rank = 1}}}, 0x41},
      {invalid, {.installed = sample_installed{}}, 0x4A},
      {{.ids = "X,PCI\\A"}, {.installed = {{.year = 2013}}}, 0x84},
  };
  for (const auto& each : cases) {
    const auto& [driver, device, status] = each;
    EXPECT_EQ(judge(driver, device).status, status) << "case " << &each - cases;
  }
  // A year before 1000 says nothing; unless the rules make it equal, it is the earliest.
  const sample_driver undated{.date = "1/1/999"};
  const sample_device working{.installed = {{.rank = 1}}};
  EXPECT_EQ(judge(undated, working).status, STATUS_OLD | STATUS_BETTER);
  EXPECT_EQ(judge(undated, working, {}, {.missing_compares_equal = true}).status,
            STATUS_CURRENT | STATUS_BETTER);
}

TEST_F(matching, a_missing_date_or_version_compares_equal_only_when_the_rules_say_so) {
  const version known{.day = 1, .month = 5, .year = 2012, .parts = {1, 0, 0, 0}};
  // A value of -1 marks a part that is not known.
  const version unknown{.day = -1, .month = -1, .year = -1, .parts = {-1, -1, -1, -1}};
  const match_rules lenient{.missing_compares_equal = true};
  EXPECT_EQ(cmpdate(known, unknown, {}), std::strong_ordering::greater);
  EXPECT_EQ(cmpversion(known, unknown, {}), std::strong_ordering::greater);
  EXPECT_EQ(cmpdate(known, unknown, lenient), std::strong_ordering::equal);
  EXPECT_EQ(cmpversion(known, unknown, lenient), std::strong_ordering::equal);
  // Only the second side is let off.
  EXPECT_EQ(cmpdate(unknown, known, lenient), std::strong_ordering::less);
  EXPECT_EQ(cmpversion(unknown, known, lenient), std::strong_ordering::less);
}

TEST_F(matching, a_device_without_candidates_gets_its_class) {
  // Problem 28 means a missing driver only if the device has an ID to look for; without one it
  // counts as standard. A disabled device is missing its driver when none is installed and unknown
  // otherwise. The provider in the last case is Microsoft's name as Russian Windows writes it, and
  // must be recognised as well.
  const std::pair<sample_device, std::uint32_t> cases[] = {
      {{}, STATUS_NF_STANDARD},
      {{.problem = 28}, STATUS_NF_MISSING},
      {{.hwids = {}, .problem = 28}, STATUS_NF_STANDARD},
      {{.problem = 22}, STATUS_NF_MISSING},
      {{.problem = 22, .installed = sample_installed{}}, STATUS_NF_UNKNOWN},
      {{.installed = {{.provider = u"Майкрософт"}}}, STATUS_NF_STANDARD},
  };
  for (const auto& each : cases) {
    const sample_bundle bundle{{each.first}, {}};
    EXPECT_EQ(bundle.matches.devicematches[0].status, each.second) << "case " << &each - cases;
  }
}

TEST_F(matching, ids_that_share_a_hash_key_do_not_match) {
  const std::string ours = "PCI\\VEN_1AF4&DEV_1000&SUBSYS_B5459781";
  const std::string theirs = "PCI\\VEN_8086&DEV_91C1&SUBSYS_2669A76E";
  // This is the premise of the test: were the keys to differ, the next check would pass without
  // proving anything, so the test stops here.
  ASSERT_EQ(hash_djb2x(ours), hash_djb2x(theirs));
  // Both drivers are found under the same key, so the full IDs must be compared to turn the first
  // one away.
  sample_bundle bundle{{{.hwids = {from_ansi(ours)}}},
                       {{.folder = "theirs\\", .ids = theirs}, {.folder = "ours\\", .ids = ours}}};
  EXPECT_THAT(folders(bundle.candidates()), ElementsAre("ours\\"));
}

TEST_F(matching, candidates_are_ordered_by_validity_score_and_date) {
  // Dates are written month first, so "newer" leads the default of 1 May 2012 by a single day. The
  // three candidates from 2014 show that a late date does not make up for a worse score or a lower
  // validity.
  sample_bundle bundle{{{}},
                       {{.folder = "a1\\"},
                        {.folder = "a2\\"},
                        {.folder = "newer\\", .date = "05/02/2012"},
                        {.folder = "invalid_nb\\", .date = "01/01/2014"},
                        {.folder = "unsigned\\", .date = "01/02/2014", .signed_for = "2:5.1"},
                        {.folder = "worse\\", .ids = "X,PCI\\A", .date = "01/03/2014"}}};
  // The exchange that brings the newer one forward puts a1 behind its equal.
  EXPECT_THAT(folders(bundle.candidates()),
              ElementsAre("newer\\", "a2\\", "a1\\", "worse\\", "unsigned\\", "invalid_nb\\"));
  // Of two equal candidates, the one that stands later in the final order is the duplicate, here
  // a1 although it was added first.
  for (const hwidmatch& each : bundle.candidates()) {
    EXPECT_EQ((each.status & STATUS_DUP) != 0, hwidmatch_getinfpath(each) == "a1\\");
  }
}

TEST_F(matching, the_log_pads_each_column_to_its_widest_cell) {
  // Each driver has the widest cell of one column, the first in the version and the second in the
  // path, so padding is seen in both rows.
  sample_bundle bundle{{{}},
                       {{.folder = "long\\", .version = "10.2.3.4"}, {.folder = "x_nb\\s\\"}}};
  const captured_log log;
  matcher_print(bundle.matches);
  EXPECT_THAT(log.text(),
              HasSubstr(format_text(
                  "  NoDriver\n"
                  "  2 | 00FF0000 |  1.05.2012 | 100 | 0 |   1 | models.ntamd64 | "
                  "drivers\\DP_A_1.7z | %8X |"
                  " long\\d.inf   | Acme | 10.2.3.4 | PCI\\A | Sample driver\n"
                  "  0 | 00FF0000 |  1.05.2012 | 100 | 0 |   9 | models.ntamd64 | "
                  "drivers\\DP_A_1.7z | %8X |"
                  " x_nb\\s\\d.inf | Acme |  1.0.0.0 | PCI\\A | Sample driver\n\n}matcher_print\n",
                  hwidmatch_getinfcrc(bundle.candidates()[0]),
                  hwidmatch_getinfcrc(bundle.candidates()[1]))));
}

}  // namespace
}  // namespace tarnel
