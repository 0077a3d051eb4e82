#include "index/catalog.h"

#include <gtest/gtest.h>

#include "index/sample_pack.h"

namespace tarnel {
namespace {

TEST(catalog, the_first_of_the_longest_attributes_wins) {
  const std::string whole = os_attribute(u"2:6.1");
  const std::pair<std::string, std::string> cases[] = {
      {os_attribute(u"2:5") + "x" + whole + os_attribute(u"2:6.2"), "2:6.1"},
      {whole.substr(0, whole.size() - 3), "2:6."},
      {whole.substr(0, 20), ""},
      {os_attribute(std::u16string(5000, u'x')), std::string(4095, 'x')},
      {"OSAttr", ""},
  };
  for (const auto& [bytes, attribute] : cases) EXPECT_EQ(catalog_osattr(bytes), attribute);
}

TEST(catalog, is_linked_to_the_files_of_its_own_folder_in_any_order_and_case) {
  driverpack pack{u"drivers", u"p.7z"};
  driverpack_indexinf(pack, u"x\\", u"a.inf",
                      "[Version]\nCatalogFile.NTamd64=A.cat\nCatalogFile=b.cat\nClass=a.cat\n");
  driverpack_parsecat(pack, u"X\\", u"a.CAT", os_attribute(u"2:6.1"));
  driverpack_parsecat(pack, u"x\\", u"a.cat", os_attribute(u"second"));
  driverpack_parsecat(pack, u"y\\", u"b.cat", os_attribute(u"elsewhere"));
  driverpack_genhashes(pack);

  for (int key = 0; key < VERSION_KEY_COUNT; ++key) {
    EXPECT_EQ(driverpack_text(pack, pack.inffiles.at(0).catalogs[key]),
              key == KEY_CATALOGFILE_NTAMD64 ? "2:6.1" : "");
  }
}

}  // namespace
}  // namespace tarnel
