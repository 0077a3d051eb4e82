/*
 * Checks what the analysis of installed drivers learns from the .inf and .cat files of a Windows
 * folder. The fixture lays out such a folder in a temporary place and points the sample machine at
 * it; install then adds a device whose driver record names a file, a section and an extension.
 * state_analysedrivers fills rank, feature, catalog and catalog flags into those records, where
 * the tests read them back by index. Files must be written and devices added before the analysis
 * runs.
 */
#include "matcher/installed.h"

#include <gmock/gmock.h>

#include <array>
#include <string>
#include <vector>

#include "support/captured_log.h"
#include "support/fresh_options.h"
#include "support/sample_bundle.h"

namespace tarnel {
namespace {

// The member order puts the temporary folder first, since the constructor writes its files there
// and it must outlast the bundle that refers to its path.
class installed_driver : public with_fresh_options {
 protected:
  installed_driver() {
    bundle.machine.windir = state_addtext(bundle.machine, windows.path(u"inf\\"));
    // Three lines name PCI\B. The first has it in second place, the second in third place, and the
    // last belongs to an install section that the device was not installed from, so it must not
    // count.
    windows.write(u"inf\\oem1.inf",
                  "[Version]\nCatalogFile.NTamd64=a.cat\n[Manufacturer]\nAcme=Models\n[Models]\n"
                  "First=Inst,X,PCI\\B\nSecond=Inst.NT,X,Y,PCI\\B\nOther=Unused,PCI\\B\n"
                  "[Inst]\nFeatureScore=11\n[Inst.NT.NT]\nFeatureScore=22\n");
    // The catalog bears the name of the .inf as installed, oem1, and not the a.cat that the file
    // itself mentions; it is looked up by the former.
    windows.write(u"system32\\CatRoot\\{F750E6C3-38EE-11D1-85E5-00C04FC295EE}\\oem1.cat",
                  catalog_bytes("2:6.1"));
  }

  // A device whose driver Windows installed from `inf`; gives the index of its driver record.
  std::size_t install(const sample_device& device, std::u16string_view inf,
                      std::u16string_view section, std::u16string_view extension) {
    // The device must describe an installed driver, for adding it is what appends the record that
    // the next lines complete.
    bundle.add(device);
    driver& installed = bundle.machine.drivers.back();
    installed.InfPath = state_addtext(bundle.machine, inf);
    installed.InfSection = state_addtext(bundle.machine, section);
    installed.InfSectionExt = state_addtext(bundle.machine, extension);
    // An index stays good when further devices add records, while a reference might not.
    return bundle.machine.drivers.size() - 1;
  }

  const driver& analyse(std::u16string_view inf) {
    // PCI\B is the second compatible ID, which contributes 0x2001 to the rank. The ID, section and
    // extension differ in case from those in the file, so they have to be compared without regard
    // to it.
    const std::size_t index = install(
        {.compatids = {u"X", u"PCI\\B"}, .installed = {{.id = u"pci\\b"}}}, inf, u"INST", u".nt");
    state_analysedrivers(bundle.machine);
    return bundle.machine.drivers[index];
  }

  temp_folder windows;
  captured_log log;
  sample_bundle bundle;
};

TEST_F(installed_driver, takes_the_best_position_and_the_last_feature_of_its_model_lines) {
  const driver& installed = analyse(u"oem1.inf");
  // The better of the two places wins: 0x2001 for the compatible ID, plus 0x1000 and 0x100 for
  // second place on the line, is 0x3101. Third place would have given 0x3201.
  EXPECT_EQ(installed.rank, 0x3101);
  // The second line comes last and leads to [Inst.NT.NT], so its 22, read as hexadecimal, replaces
  // the 11 of the first.
  EXPECT_EQ(installed.feature, 0x22);
  EXPECT_EQ(installed.catflags, 0x80U);
  EXPECT_EQ(bundle.machine.text.text_at(installed.catalog), "2:6.1");
}

// Windows has two .inf files for PCI\C: oem3.inf names it first on its line, under an install
// section whose name is part of the one that oem4.inf installs it from, third on the line there.
TEST_F(installed_driver, is_judged_only_by_the_model_lines_of_its_own_inf) {
  windows.write(u"inf\\oem3.inf",
                "[Version]\nCatalogFile=x.cat\n[Manufacturer]\nAcme=Models\n[Models]\n"
                "X=Inst,PCI\\C\n[Inst]\nFeatureScore=11\n");
  windows.write(u"inf\\oem4.inf",
                "[Manufacturer]\nAcme=Models\n[Models]\nY=Inst.Y,A,B,PCI\\C\n[Inst.Y]\n"
                "FeatureScore=22\n");
  // This file has no line for the device's ID and no [Inst.NT] section, so neither a place nor a
  // feature can be found.
  windows.write(u"inf\\oem5.inf", "[Manufacturer]\nAcme=Models\n[Models]\nZ=Inst,PCI\\D\n");
  const sample_device device{.hwids = {u"PCI\\C"}, .installed = {{.id = u"pci\\c"}}};
  const std::size_t x = install(device, u"oem3.inf", u"Inst", u"");
  const std::size_t y = install(device, u"oem4.inf", u"INST.Y", u"");
  const std::size_t lacking = install(device, u"oem5.inf", u"Inst", u".NT");
  state_analysedrivers(bundle.machine);

  struct expected {
    std::size_t driver;
    std::int32_t rank;
    std::int32_t feature;
    std::uint32_t catflags;
  };
  // First place adds nothing, so oem3 gives rank 0. Third place in oem4 gives 0x1000 + 2 * 0x100 =
  // 0x1200. A place that is not found counts as -1, hence 0x1000 - 0x100 for oem5. The flags are 0
  // for the two files that name no catalog.
  for (const expected& each : {expected{x, 0, 0x11, 0x08}, expected{y, 0x1200, 0x22, 0},
                               expected{lacking, 0x1000 - 0x100, 0, 0}}) {
    const driver& installed = bundle.machine.drivers[each.driver];
    EXPECT_EQ(installed.rank, each.rank) << each.driver;
    EXPECT_EQ(installed.feature, each.feature) << each.driver;
    EXPECT_EQ(installed.catflags, each.catflags) << each.driver;
  }
  EXPECT_THAT(log.text(), testing::HasSubstr("ERROR: not found 'Inst.NT'\n"));
}

// Each .inf names PCI\E under two install sections, one name part of the other, and the second
// line names it third. Only when no line names the recorded section exactly do the lines whose
// section is part of its name count.
TEST_F(installed_driver, is_judged_by_the_model_lines_of_the_section_it_was_installed_from) {
  struct expected {
    std::u16string_view inf;  // one each, as a file and an ID are analysed once
    std::u16string_view section;
    std::u16string_view extension;
    std::int32_t rank;
    std::int32_t feature;
  };
  const sample_device device{.hwids = {u"PCI\\E"}, .installed = {{.id = u"pci\\e"}}};
  // The first two name LanPlus exactly, so only the line with the ID in third place counts: 0x1200
  // and 0x12. The third names Lan and gets the other line. LanPlus2 matches neither exactly, so
  // both count: the best place, 0, comes from Lan and the last feature, 0x12, from LanPlus.
  const std::array cases{expected{u"oem6.inf", u"LanPlus", u".NT", 0x1200, 0x12},
                         expected{u"oem7.inf", u"LANPLUS", u".ntamd64", 0x1200, 0x12},
                         expected{u"oem8.inf", u"Lan", u".NT", 0, 0x11},
                         expected{u"oem9.inf", u"LanPlus2", u".NT", 0, 0x12}};
  std::vector<std::size_t> drivers;
  for (const expected& each : cases) {
    // The four files are alike in content, so a difference in the results comes from the recorded
    // section.
    windows.write(std::u16string(u"inf\\").append(each.inf),
                  "[Manufacturer]\nAcme=Models,NTamd64\n[Models.NTamd64]\nPlain=Lan,PCI\\E\n"
                  "Plus=LanPlus,A,B,PCI\\E\n[Lan.NT]\nFeatureScore=11\n[LanPlus.NT]\n"
                  "FeatureScore=12\n");
    drivers.push_back(install(device, each.inf, each.section, each.extension));
  }
  state_analysedrivers(bundle.machine);

  for (std::size_t i = 0; i < cases.size(); ++i) {
    const driver& installed = bundle.machine.drivers[drivers[i]];
    EXPECT_EQ(installed.rank, cases[i].rank) << i;
    EXPECT_EQ(installed.feature, cases[i].feature) << i;
  }
}

// Windows installed two devices from one file, by different IDs.
TEST_F(installed_driver, reads_a_file_once_for_all_the_devices_installed_from_it) {
  const std::size_t first =
      install({.compatids = {u"X", u"PCI\\B"}, .installed = {{.id = u"pci\\b"}}}, u"oem1.inf",
              u"INST", u".nt");
  // The file name is in capitals here and must still lead to the same file. X is the device's
  // first hardware ID and stands first on the lines, so the rank is 0.
  const std::size_t second =
      install({.hwids = {u"X"}, .installed = {{.id = u"x"}}}, u"OEM1.INF", u"INST", u".nt");
  state_analysedrivers(bundle.machine);
  const driver& by_id = bundle.machine.drivers[first];
  const driver& by_other_id = bundle.machine.drivers[second];
  EXPECT_EQ(by_id.rank, 0x3101);
  EXPECT_EQ(by_other_id.rank, 0);
  EXPECT_NE(by_id.catalog, 0);
  // The catalog is an offset into the machine's text; equal offsets mean that both records share
  // one stored text.
  EXPECT_EQ(by_other_id.catalog, by_id.catalog);
}

TEST_F(installed_driver, without_its_file_is_logged_and_ranked_with_no_position) {
  const driver& installed = analyse(u"oem2.inf");
  // The ID's own part, 0x2001, remains; the missing place adds 0x1000 - 0x100, which makes 0x2F01.
  EXPECT_EQ(installed.rank, 0x3001 - 0x100);
  EXPECT_EQ(installed.catflags, 0U);
  EXPECT_THAT(log.text(), testing::HasSubstr("ERROR: Not found '"));
}

TEST_F(installed_driver, is_not_read_with_failsafe) {
  options.flags.set(FLAG_FAILSAFE);
  const driver& installed = analyse(u"oem1.inf");
  // No place is looked for at all, so the rank is the bare 0x2001 of the second compatible ID,
  // unlike that of a file which was sought and not found.
  EXPECT_EQ(installed.rank, 0x2001);
  EXPECT_EQ(installed.catalog, 0);
}

}  // namespace
}  // namespace tarnel
