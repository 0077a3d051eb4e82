#include "index/inf_parser.h"

#include <gmock/gmock.h>

#include "index/sample_pack.h"

namespace tarnel {
namespace {

using testing::ElementsAre;

std::vector<std::string> ids_of(const driverpack& pack) {
  std::vector<std::string> lines;
  for (const HWID& id : pack.hwids) {
    const desc& line = pack.descs[id.desc_index];
    const manufacturer& maker = pack.manufacturers[line.manufacturer_index];
    lines.push_back(format_text("%s [%s] %s: %d %s", driverpack_text(pack, maker.name),
                                driverpack_getsection(pack, maker, line.section_index),
                                driverpack_text(pack, line.description), id.position,
                                driverpack_text(pack, id.id)));
  }
  return lines;
}

std::string repeated(std::string_view text, int count) {
  std::string result;
  while (count-- > 0) result += text;
  return result;
}

TEST(inf_parser, reads_every_models_section_that_a_manufacturer_names_in_either_encoding) {
  const std::string text = R"([Manufacturer]
%Mfg% = Models, NTx86, NTamd64.6.0
Nobody =
[Models.ntAMD64.6.0]
%Dev% = Inst, PCI\VEN_1&DEV_2, , pci\ven_1
[Unused]
Never = Inst, NO
[MODELS] Plain = , usb\a
[models.ntamd64.6.0]
Bare =
More = Inst, %Id%
[manufacturer]
Twin = Models
[Strings]
Mfg = Acme
Dev = "Card, fast"
[strings]
dev = late
Id = *pnp1)";
  for (const std::string& bytes : {text, utf16_file(text)}) {
    const driverpack pack = pack_of(bytes);
    EXPECT_THAT(ids_of(pack),
                ElementsAre(R"(Acme [models] Plain: 0 USB\A)",
                            R"(Acme [models.ntamd64.6.0] Card, fast: 0 PCI\VEN_1&DEV_2)",
                            R"(Acme [models.ntamd64.6.0] Card, fast: 1 PCI\VEN_1)",
                            R"(Acme [models.ntamd64.6.0] More: 0 *PNP1)",
                            R"(Twin [models] Plain: 0 USB\A)"));
    EXPECT_EQ(pack.manufacturers.size(), 3);
    EXPECT_EQ(pack.inffiles.at(0).size, text.size());
  }
}

TEST(inf_parser, resolves_the_install_section_and_takes_its_feature_score) {
  const struct {
    std::string_view install, sections, resolved;
    int feature;
  } cases[] = {
      {"Inst", "[Inst]FeatureScore=1\n[Inst.NT]FeatureScore=2\n", "inst.nt", 2},
      {"Inst", "[Inst.NTx86]FeatureScore=1\n[Inst]\n", "inst", 255},
      {"Inst", "[Inst.NTx86]\n[Inst.NTx86.6]FeatureScore=\n", "inst.ntx86.6", 0},
      {"Inst", "[Inst]FeatureScore=1\n[X]\n[inst]FEATURESCORE=0xFE,3\n", "inst", 254},
      {"Inst", "[Inst]A=1,FeatureScore=2\n", "inst", 255},
      {"Inst", "[Inst.ntia64]FeatureScore=1\n[Inst.ntamd64]FeatureScore=2\n",
       "$inst.ntamd64,inst.ntia64,", 2},
      {"Inst", "[Ins]FeatureScore=1\n", "{missing}", 255},
      {"", "[.ntx86]FeatureScore=1\n", "$.ntx86,", 1},
      {"M", "FeatureScore=1\n", "m.ntx86.6.0", 255},
  };
  for (const auto& [install, sections, resolved, feature] : cases) {
    const driverpack pack = pack_of(format_text(
        "[Manufacturer]\nA=M,NTx86.6.0\n[M.NTx86.6.0]\nDev=%s,ID\n%s", install, sections));
    EXPECT_EQ(driverpack_text(pack, pack.descs.at(0).install_resolved), resolved) << sections;
    EXPECT_EQ(pack.descs.at(0).feature, feature) << sections;
  }
}

TEST(inf_parser, resolves_an_install_section_anew_for_each_decoration) {
  const driverpack pack = pack_of(
      "[Manufacturer]\nA=M,NTx86,NTamd64\n[M.NTx86]\nD=I,X\n[M.NTamd64]\nD=I,X\n"
      "[I.NTx86]\nFeatureScore=1\n[I.NTamd64]\nFeatureScore=2\n");
  EXPECT_EQ(pack.descs.at(0).feature, 1);
  EXPECT_EQ(pack.descs.at(1).feature, 2);
}

TEST(inf_parser, the_checksum_sees_content_but_not_layout) {
  const auto checksum = [](std::string text) { return pack_of(text).inffiles.at(0).checksum; };
  EXPECT_EQ(checksum("[A]\n\xFF ;\n"), 'A' - 1 + ' ' + ';');
  EXPECT_EQ(checksum("; note\r\n\t[A]\r\n\r\n  k=v\r\n"), checksum("[A]\nk=v"));
  EXPECT_EQ(checksum("[A\n;"), 'A' + '\n' + ';');
}

TEST(inf_parser, a_small_file_cannot_stand_for_any_amount_of_text) {
  std::string doubling = "[Manufacturer]\n%s60%=M\n[Strings]\ns0=ha\n";
  for (int n = 0; n < 60; ++n) doubling += format_text("s%d=%%s%d%%%%s%d%%\n", n + 1, n, n);
  const std::string many_makers = "[Manufacturer]\n" + repeated("a=m\n", 20'000);
  const std::string hostile[] = {
      doubling,
      many_makers + "[m]\n" + repeated("d=i,x\n", 20'000),
      "[Manufacturer]\n" + repeated("%a%=\n", 20'000) + "[Strings]\na=" + repeated("x", 100'000),
  };
  for (const std::string& text : hostile) EXPECT_LT(driverpack_size(pack_of(text)), 64 << 20);
}

TEST(inf_parser, a_large_real_file_is_read_to_its_end) {
  constexpr int MODELS = 20'000;
  std::string text = "[Manufacturer]\nA=M,NTamd64.10.0...16299\n[M.NTamd64.10.0...16299]\n";
  for (int n = 0; n < MODELS; ++n) text += format_text("Device = Install%d, PCI\\ID\n", n % 500);
  for (int n = 0; n < 500; ++n) {
    text += format_text("[Install%d.NTamd64]\n", n) + repeated("AddReg = Settings\n", 200);
  }
  EXPECT_EQ(pack_of(text).hwids.size(), MODELS);
}

// Sections are told apart in their two parts, which must sort as the texts that they make.
TEST(section_names, are_ordered_as_their_texts) {
  const section_name names[] = {
      {"", "", false},
      {"", "", true},
      {"a", "", false},
      {"a", "", true},
      {"a.", "", false},
      {"a", "b", true},
      {"a.b", "", false},
      {"a.b", "", true},
      {"a", "b.c", true},
      {"a.b", "c", true},
      {"ab", "", false},
      {"a\xE9", "", false},
      {"a", "\xE9", true},
      {"models", "ntamd64", true},
      {"models.ntamd64", "", false},
  };
  const auto text_of = [](const section_name& name) {
    return std::string{name.models} + (name.is_decorated ? "." : "") + std::string{name.decoration};
  };
  for (const section_name& a : names) {
    for (const section_name& b : names) {
      EXPECT_EQ(a <=> b, text_of(a).compare(text_of(b)) <=> 0) << text_of(a) << " ~ " << text_of(b);
    }
  }
}

}  // namespace
}  // namespace tarnel
