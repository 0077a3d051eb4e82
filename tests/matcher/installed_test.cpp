#include "matcher/installed.h"

#include <gmock/gmock.h>

#include "support/captured_log.h"
#include "support/fresh_options.h"
#include "support/sample_bundle.h"

namespace tarnel {
namespace {

class installed_driver : public with_fresh_options {
 protected:
  installed_driver() {
    bundle.machine.windir = state_addtext(bundle.machine, windows.path(u"inf\\"));
    windows.write(u"inf\\oem1.inf",
                  "[Version]\nCatalogFile.NTamd64=a.cat\n[Manufacturer]\nAcme=Models\n[Models]\n"
                  "First=Inst,X,PCI\\B\nSecond=Inst.NT,X,Y,PCI\\B\nOther=Unused,PCI\\B\n"
                  "[Inst]\nFeatureScore=11\n[Inst.NT.NT]\nFeatureScore=22\n");
    windows.write(u"system32\\CatRoot\\{F750E6C3-38EE-11D1-85E5-00C04FC295EE}\\oem1.cat",
                  catalog_bytes("2:6.1"));
  }

  const driver& analyse(std::u16string_view inf) {
    bundle.add({.compatids = {u"X", u"PCI\\B"}, .installed = {{.id = u"pci\\b"}}});
    driver& installed = bundle.machine.drivers.back();
    installed.InfPath = state_addtext(bundle.machine, inf);
    installed.InfSection = state_addtext(bundle.machine, u"INST");
    installed.InfSectionExt = state_addtext(bundle.machine, u".nt");
    state_analysedrivers(bundle.machine);
    return installed;
  }

  temp_folder windows;
  captured_log log;
  sample_bundle bundle;
};

TEST_F(installed_driver, takes_the_best_position_and_the_last_feature_of_its_model_lines) {
  const driver& installed = analyse(u"oem1.inf");
  EXPECT_EQ(installed.rank, 0x3101);
  EXPECT_EQ(installed.feature, 0x22);
  EXPECT_EQ(installed.catflags, 0x80U);
  EXPECT_EQ(bundle.machine.text.text_at(installed.catalog), "2:6.1");
}

TEST_F(installed_driver, without_its_file_is_logged_and_ranked_with_no_position) {
  const driver& installed = analyse(u"oem2.inf");
  EXPECT_EQ(installed.rank, 0x3001 - 0x100);
  EXPECT_EQ(installed.catflags, 0U);
  EXPECT_THAT(log.text(), testing::HasSubstr("ERROR: Not found '"));
}

TEST_F(installed_driver, is_not_read_with_failsafe) {
  options.flags.set(FLAG_FAILSAFE);
  const driver& installed = analyse(u"oem1.inf");
  EXPECT_EQ(installed.rank, 0x2001);
  EXPECT_EQ(installed.catalog, 0);
}

}  // namespace
}  // namespace tarnel
