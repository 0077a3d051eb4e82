#include "update/offers.h"

#include <gmock/gmock.h>

#include "core/about.h"
#include "manager/activity.h"
#include "support/temp_folder.h"
#include "update/estimate.h"
#include "update/sample_catalog.h"

namespace tarnel {
namespace {

using testing::ElementsAre;
using names = std::vector<std::u16string>;

constexpr std::int64_t GIGABYTE = 1 << 30;
const std::u16string NEWER_PROGRAM = format_text(u"TRN_R%d.exe", REVISION + 1);

std::vector<update_offer> offers_of(const update_catalog& files, const names& local,
                                    const update_places& places = {}) {
  return list_offers(files, nothing_of(files), local, places);
}

std::vector<int> tags_of(const std::vector<update_offer>& offers) {
  std::vector<int> tags;
  for (const update_offer& offer : offers) tags.push_back(offer.tag);
  return tags;
}

TEST(versions, a_local_pack_counts_only_under_the_same_prefix) {
  const names local{u"unpacked.7z",          u"x_Audio_100.7z",  u"X_AUDIO_110.7z", u"x_Audio.7z",
                    u"x_Audio_Extra_150.7z", u"ax_Audio_170.7z", u"Net_2_x64_9.7z"};
  const std::pair<std::u16string_view, int> cases[] = {
      {u"x_Audio_120.7z", 110}, {u"x_Audio_Extra_1.7z", 150},
      {u"Audio_120.7z", 0},     {u"x_Audio.7z", 0},
      {u"Net_3.7z", 2},         {u"x_", 0},
  };
  for (const auto& [name, version] : cases) {
    EXPECT_EQ(drp_localversion(local, name), version) << format_text("%ws", name);
  }
}

TEST(catalog, a_target_follows_from_the_leading_folder_alone) {
  const update_places places{u"E:\\packs", u"D:\\drivers\\idx", u"D:\\indexes\\TRN\\data", u"", {}};
  const std::pair<std::u16string_view, std::u16string_view> cases[] = {
      {u"Indexes\\trn\\DP_drivers_1.bin", u"D:\\drivers\\idx\\_P_drivers_1.bin"},
      {u"drivers\\old\\DP_A_1.7z", u"E:\\packs\\old\\DP_A_1.7z"},
      {u"tools\\TRN\\drivers\\a.txt", u"D:\\indexes\\TRN\\data\\drivers\\a.txt"},
      {u"tools\\TRN2\\a.txt", u"tools\\TRN2\\a.txt"},
      {u"drivers.txt", u"drivers.txt"},
  };
  for (const auto& [inner, target] : cases) {
    EXPECT_EQ(target_path(torrent_file(inner, 1), places), target);
  }
  EXPECT_EQ(target_path({NEWER_PROGRAM}, places), NEWER_PROGRAM);  // a torrent of one file
  EXPECT_EQ(target_path(torrent_file(u"drivers\\A_1.7z", 1), {}), u"A_1.7z");
}

TEST(catalog, a_path_that_could_mean_another_file_is_unsafe) {
  EXPECT_TRUE(is_safe_torrent_path(u"root\\.pad\\a b.c"));
  for (const auto* path : {u"", u"r\\..\\a", u"r\\\\a", u"\\a", u"C:\\a", u"r\\a:b", u"r\\nul.7z",
                           u"r\\a.dll.", u"r\\a.dll ", u"r\\tools/a", u"r\\drivers\\"}) {
    EXPECT_FALSE(is_safe_torrent_path(path)) << format_text("%ws", path);
  }
}

TEST(offers, list_the_application_the_indexes_and_the_newer_packs) {
  const temp_folder indexes;
  const update_places places{u"drivers", indexes.path(), u"data", u"", {}};
  const update_catalog files = catalog_with(
      {u"drivers\\A_2.7z", u"drivers\\B_2.7z", u"drivers\\sub_7\\C_2.7z", u"drivers\\notes_3.txt",
       u"indexes\\TRN\\DP_A_2.bin", NEWER_PROGRAM, u"TRN_Readme.txt", u"tools\\TRN\\x_5.7z"},
      3 * GIGABYTE);
  const names local{u"A_1.7z", u"B_2.7z"};

  const int chosen[] = {2, UPDROW_APP};  // in no order
  file_state state = nothing_of(files);
  state.priorities = priorities_for(files, chosen);
  state.downloaded[5] = 3 * GIGABYTE;
  EXPECT_THAT(state.priorities, ElementsAre(0, 0, 1, 0, 0, 2, 2, 2));

  const std::vector<update_offer> offers = list_offers(files, state, local, places);
  ASSERT_THAT(tags_of(offers), ElementsAre(UPDROW_APP, UPDROW_INDEXES, 0, 2));
  EXPECT_EQ(offer_megabytes(offers[0]), 9 * 1024);
  EXPECT_EQ(offer_percent(offers[0]), 33);
  EXPECT_TRUE(offers[0].is_chosen && !offers[1].is_chosen && offers[3].is_chosen);
  EXPECT_EQ(offers[3].name, u"sub_7\\C_2.7z");
  EXPECT_EQ(offers[3].new_version, 2);
  EXPECT_EQ(count_updates(offers, false), (REVISION + 1) * 256 + 2);
  EXPECT_EQ(count_updates(offers, true), (REVISION + 1) * 256 + 1);

  indexes.write(u"_P_A_2.bin", "");
  EXPECT_THAT(tags_of(offers_of(files, local, places)), ElementsAre(UPDROW_APP, 0, 2));
  EXPECT_TRUE(offers_of(catalog_with({format_text(u"TRN_R%d.exe", REVISION)}, 1), {}).empty());
}

TEST(offers, neither_half_of_the_count_spills_over) {
  update_catalog files;
  for (int i = 0; i < 300; ++i)
    files.push_back(torrent_file(format_text(u"drivers\\P%d_1.7z", i), 1));
  EXPECT_EQ(count_updates(offers_of(files, {}), false), 255);

  files.push_back(torrent_file(u"TRN_R99999999999.exe", 1));
  const int count = count_updates(offers_of(files, {}), false);
  EXPECT_GT(update_revision(count), REVISION);
  EXPECT_EQ(update_packs(count), 255);
}

TEST(estimate, follows_the_average_speed_and_does_not_wrap) {
  time_estimate estimate;
  EXPECT_EQ(estimate.update(100'000, 5'000'000'000), 10'000'000'000);  // at 500 bytes a second
  EXPECT_EQ(estimate.update(0, 1000), 0);
  for (int i = 0; i < 2000; ++i) estimate.update(100'000, 0);
  EXPECT_EQ(estimate.update(100'000, 10'000'000), 100'000);
}

}  // namespace
}  // namespace tarnel
