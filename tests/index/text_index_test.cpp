/*
 * Feeds three small .inf files and a catalog into one pack, prints the index and compares the text
 * file with the expected listing as a whole. The order matters: the files are parsed first, then
 * the hashes are generated, and only then is the collection printed.
 */
#include <gtest/gtest.h>

#include "core/text.h"
#include "index/catalog.h"
#include "index/collection.h"
#include "index/sample_pack.h"
#include "support/temp_folder.h"

namespace tarnel {
namespace {

TEST(text_index, lists_all_that_the_parser_found) {
  const temp_folder folder;
  collection packs;
  packs.output_dir = folder.path();
  driverpack& pack = packs.packs.emplace_back(u"drivers", u"p.7z");
  pack.index_stem = u"p";
  driverpack_indexinf(pack, u"x\\", u"a.inf",
                      "[Version]\nCatalogFile=a.cat\nDriverVer=06/21/2006,1.2\n"
                      "[Manufacturer]\nAcme=M,NTamd64,NTarm,NTx86\n[M]\nBare=I\nOne=I,A\n"
                      "[M.NTamd64]\nTwo=J,B,C\n[J]\nFeatureScore=0x0A\n");
  // Two files without any section, of 0 and 1 bytes. In the listing each names the other behind
  // "**".
  driverpack_indexinf(pack, u"", u"b.inf", "");
  driverpack_indexinf(pack, u"", u"c.inf", ";");
  driverpack_parsecat(pack, u"x\\", u"a.cat", os_attribute(u"2:6.1"));
  driverpack_genhashes(pack);
  collection_printindexes(packs);

  // What a file without DriverVer shows, with -1 for the year and for the first part of the
  // version.
  const std::string undated =
      "    date\t\t\t0/0/-1\n"
      "    version\t\t\t-1.0.0.0\n"
      "  Decors:\n"
      "    plain          0\n\n";
  // The 1 before C marks the second ID of its line. FeatureScore=0x0A is shown as A; where the
  // install section is missing, as with I, the listing has FF.
  const std::string expected =
      "drivers\\p.7z (3 inf files)\n"
      "  x\\a.inf (158 bytes)\n"
      "    date\t\t\t21/6/2006\n"
      "    version\t\t\t1.2.0.0\n"
      "    catalogfile                 a.cat\n"
      "      2:6.1\n"
      "      {Acme}\n"
      "        [m]\n"
      "          A                                                 I                   \tOne\n"
      "          feature:FF                                        {missing}           \n\n"
      "        [m.ntamd64]\n"
      "          B                                                 J                   \tTwo\n"
      "          feature:A                                         j                   \n\n"
      "       1  C                                                 J                   \tTwo\n"
      "          feature:A                                         j                   \n\n"
      "!!![m.ntarm]\n"
      "        [m.ntarm]\n"
      "        [m.ntx86]\n"
      "  Decors:\n"
      "    plain          1\n"
      "    ntx86          0\n"
      "    ntamd64        2\n\n"
      "  b.inf (0 bytes)\n**c.inf\n" +
      undated + "  c.inf (1 bytes)\n**b.inf\n" + undated + "  HWIDS:3/3\n";
  // The file's name comes from index_stem, and its lines end in CRLF while the text above has bare
  // line feeds.
  EXPECT_EQ(read_file(folder.path(u"p.txt"), SIZE_MAX), with_crlf(expected));
}

}  // namespace
}  // namespace tarnel
