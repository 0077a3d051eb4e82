#include "index/collection.h"

#include <gmock/gmock.h>

#include <deque>
#include <filesystem>
#include <ranges>

#include "core/lzma86.h"
#include "core/options.h"
#include "index/index_file.h"
#include "index/index_ring.h"
#include "index/pack_folder.h"
#include "index/sample_pack.h"
#include "index/text_index.h"
#include "platform/files_system.h"
#include "support/make_pack.h"
#include "support/place_spellings.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;

struct progress_record final : index_progress {
  void reading_pack(std::u16string_view path, int done, int total) override {
    steps.push_back(format_text("read %ws %d/%d", path, done, total));
  }
  void saving_index(std::u16string_view path, int done, int total, int permille) override {
    steps.push_back(format_text("save %ws %d/%d %d", path, done, total, permille));
  }
  void finished() override {}
  void found_no_packs() override { steps.push_back("no packs"); }

  std::vector<std::string> steps;
};

struct log_text final : log_sink {
  void write(log_channel, std::string line) override { text += line; }
  std::string text;
};

// A stick that is the current folder.
class collection_test : public testing::Test {
 protected:
  collection_test() {
    fs::current_path(host_path(stick_.path()));
    make_folder(u"drivers");
    make_folder(u"indexes");
    packs_.drp_dir = u"drivers";
    packs_.index_dir = u"indexes";
  }
  ~collection_test() override {
    fs::current_path(former_folder_);
    options.flags.store(FLAG_PACKINDEXES);
  }

  void add_pack(std::u16string_view path, std::string_view id) {
    make_pack(stick_.path(path), {{u"a.inf", inf_declaring(id)}});
  }

  // Loads and saves, and describes each pack but an empty pack 0 as "path type first-ID".
  std::vector<std::string> run(bool reindex = false) {
    progress_.steps.clear();
    packs_.reindex = reindex;
    testing::internal::CaptureStdout();
    driverpack_genindex(packs_, progress_);
    collection_save(packs_, progress_);
    output_ = testing::internal::GetCapturedStdout();

    std::vector<std::string> found;
    for (const driverpack& pack : packs_.packs) {
      if (&pack == &packs_.packs.front() && pack.inffiles.empty()) continue;
      constexpr const char* TYPES[] = {"read", "loaded", "index-only"};
      found.push_back(
          format_text("%ws %s %s", driverpack_path(pack), TYPES[int(pack.type)],
                      pack.hwids.empty() ? "-" : driverpack_text(pack, pack.hwids[0].id)));
    }
    return found;
  }

  static std::vector<std::string> names_in(std::u16string_view folder) {
    std::vector<std::string> names;
    for (const folder_entry& entry : list_folder(folder)) names.push_back(to_utf8(entry.name));
    return names;
  }

  const fs::path former_folder_ = fs::current_path();
  const temp_folder stick_;
  collection packs_;
  progress_record progress_;
  std::string output_;
};

TEST_F(collection_test, packs_are_read_once_and_then_loaded_wherever_their_folder_has_moved) {
  add_pack(u"drivers\\A.7Z", "a");
  add_pack(u"drivers\\old packs\\My Pack.7z", "b");
  EXPECT_THAT(run(),
              ElementsAre(R"(drivers\A.7Z read A)", R"(drivers\old packs\My Pack.7z read B)"));
  EXPECT_THAT(
      progress_.steps,
      ElementsAre(R"(read drivers\A.7Z 0/2)", R"(read drivers\old packs\My Pack.7z 1/2)",
                  R"(save drivers\A.7Z 1/2 666)", R"(save drivers\old packs\My Pack.7z 2/2 1000)"));
  EXPECT_THAT(names_in(u"indexes"), ElementsAre("A.bin", "My_Pack_old_packs.bin"));

  fs::create_directory("_e");
  fs::rename("drivers", "_e/packs");
  fs::rename("indexes", "_e/indexes");
  packs_.drp_dir = u".\\_e\\packs\\";
  packs_.index_dir = u".\\_e\\indexes";
  stick_.write(u"_e\\indexes\\stale.bin", "");
  EXPECT_THAT(run(), ElementsAre(R"(.\_e\packs\A.7Z loaded A)",
                                 R"(.\_e\packs\old packs\My Pack.7z loaded B)"));
  EXPECT_THAT(progress_.steps, IsEmpty());
  EXPECT_THAT(names_in(packs_.index_dir),
              ElementsAre("A.bin", "My_Pack_old_packs.bin", "stale.bin"));
}

TEST_F(collection_test, a_damaged_index_or_the_reindex_flag_has_the_pack_read_again) {
  add_pack(u"drivers\\A.7z", "a");
  run();
  const std::string sound = read_file(u"indexes\\A.bin", SIZE_MAX).value();
  constexpr std::size_t MAGIC = 0, VERSION = 3, ANNOUNCED_GIGABYTES = 16, STREAM = 30;
  for (const std::size_t offset : {MAGIC, VERSION, ANNOUNCED_GIGABYTES, STREAM}) {
    damage_file(u"indexes\\A.bin", offset);
    EXPECT_THAT(run(), ElementsAre(R"(drivers\A.7z read A)")) << offset;
    EXPECT_EQ(read_file(u"indexes\\A.bin", SIZE_MAX), sound);
  }

  add_pack(u"drivers\\A.7z", "new");
  EXPECT_THAT(run(true), ElementsAre(R"(drivers\A.7z read NEW)"));
  EXPECT_THAT(run(), ElementsAre(R"(drivers\A.7z loaded NEW)"));
}

TEST_F(collection_test, a_pack_that_cannot_be_read_whole_is_tried_again) {
  const file_set files = {{u"a.inf", inf_declaring("a")}, {u"b.inf", inf_declaring("b")}};
  make_pack(stick_.path(u"drivers\\A.7z"), files, "-m0=Copy");
  run();
  constexpr std::size_t IN_FIRST_FILE = 40;
  damage_file(u"drivers\\A.7z", IN_FIRST_FILE);
  stick_.write(u"drivers\\B.7z", "still being copied");
  EXPECT_THAT(run(true), ElementsAre(R"(drivers\A.7z read B)", R"(drivers\B.7z read -)"));
  EXPECT_THAT(output_, HasSubstr(R"(damaged data,'drivers\A.7z')"));
  EXPECT_THAT(names_in(u"indexes"), IsEmpty());

  add_pack(u"drivers\\B.7z", "whole");
  EXPECT_THAT(run(), ElementsAre(R"(drivers\A.7z read B)", R"(drivers\B.7z read WHOLE)"));
}

TEST_F(collection_test, files_pass_the_ring_in_order_and_an_absurd_one_is_passed_over) {
  constexpr int COUNT = index_ring::SLOT_COUNT + 200;
  file_set files = {{u"huge.inf", std::string(MAX_INDEXED_FILE_SIZE + 1, ' ')},
                    {u"x\\y\\a.CAT", os_attribute(u"2:6.1")}};
  for (int n = 0; n < COUNT; ++n) {
    const std::string text = inf_declaring(std::to_string(n));
    files[format_text(u"x\\y\\%04d.INF", n)] = n % 2 ? text : utf16_file(text);
  }
  make_pack(stick_.path(u"drivers\\A.7z"), files, "-mx=1");
  run();
  EXPECT_THAT(output_, HasSubstr("too large (33554433 bytes),'huge.inf'"));
  EXPECT_THAT(run(), ElementsAre(R"(drivers\A.7z loaded 0)"));

  const driverpack& pack = packs_.packs[1];
  ASSERT_EQ(pack.inffiles.size(), COUNT);
  EXPECT_EQ(driverpack_text(pack, pack.inffiles.back().folder), "x\\y\\");
  EXPECT_EQ(driverpack_text(pack, pack.inffiles.back().catalogs[KEY_CATALOGFILE]), "2:6.1");
  for (int n = 0; n < COUNT; ++n) {
    ASSERT_EQ(hash_find(pack.hwid_hash, bytes_of(hash_djb2x(std::to_string(n)))).value().value, n);
  }
}

// Its parsing logs a line, for the substitutions.
std::string inf_of(int pack, int file) {
  return format_text(
      "[Version]\nCatalogFile=%d.cat\nProvider=By "
      "%%M%%\n[Manufacturer]\n%%M%%=Models\n[Models]\n%%D%%=I,ID_%d_%d\n"
      "[Strings]\nM=\"Maker %d\"\nD=\"Device %d\"\n",
      file, pack, file, pack, file);
}

std::string text_index_of(const driverpack& pack) {
  const temp_folder folder;
  {
    const unique_file output = open_file(folder.path(u"index.txt"), "wt");
    driverpack_print(pack, output.get());
  }
  return read_file(folder.path(u"index.txt"), SIZE_MAX).value();
}

TEST_F(collection_test, packs_read_side_by_side_come_out_as_if_read_one_at_a_time) {
  constexpr int PACKS = 12, FILES = 80, DAMAGED = 5;
  for (int n = 0; n < PACKS; ++n) {
    file_set files;
    for (int f = 0; f < FILES; ++f) {
      files[format_text(u"d%d\\%02d.inf", f % 3, f)] =
          f % 4 ? inf_of(n, f) : utf16_file(inf_of(n, f));
      files[format_text(u"d%d\\%d.cat", f % 3, f)] = os_attribute(format_text(u"2:6.%d", n));
    }
    if (n == 2) files[u"huge.inf"] = std::string(MAX_INDEXED_FILE_SIZE + 1, ' ');
    const std::u16string path = stick_.path(format_text(u"drivers\\%d\\P%d.7z", n % 3, n));
    make_pack(path, files, n == DAMAGED ? "-m0=Copy" : "-mx=1");
    if (n == DAMAGED) damage_file(path, 100);
  }

  log_text side_by_side;
  {
    const log_redirect redirect{side_by_side};
    driverpack_genindex(packs_, progress_);
  }
  testing::internal::CaptureStdout();
  collection_save(packs_, progress_);
  testing::internal::GetCapturedStdout();

  log_text one_at_a_time;
  std::deque<driverpack> alone;
  {
    const log_redirect redirect{one_at_a_time};
    for (const driverpack& pack : packs_.packs | std::views::drop(1)) {
      driverpack_indexinf7z(alone.emplace_back(pack.folder, pack.name)).write_all();
    }
  }
  EXPECT_EQ(side_by_side.text, one_at_a_time.text);
  EXPECT_THAT(side_by_side.text, HasSubstr("Parse_used"));
  EXPECT_THAT(side_by_side.text, HasSubstr("damaged data"));

  ASSERT_EQ(packs_.packs.size(), PACKS + 1);
  for (int n = 0; n < PACKS; ++n) {
    const driverpack& pack = packs_.packs[n + 1];
    ASSERT_EQ(driverpack_path(pack), driverpack_path(alone[n]));
    EXPECT_EQ(pack.inffiles.size(), alone[n].inffiles.size());
    EXPECT_EQ(text_index_of(pack), text_index_of(alone[n])) << n;
    const auto index = read_file(driverpack_getindexfilename(pack, u"indexes", u"bin"), SIZE_MAX);
    EXPECT_EQ(index, alone[n].is_incomplete ? std::nullopt : driverpack_encodeindex(alone[n])) << n;
  }
  EXPECT_EQ(progress_.steps.front(),
            format_text("read %ws 0/%d", driverpack_path(alone[0]), PACKS));
}

TEST_F(collection_test, loose_drivers_form_pack_0_whose_index_is_kept_only_on_request) {
  stick_.write(u"drivers\\top.inf", inf_declaring("top"));
  stick_.write(u"drivers\\x\\y\\a.cat", os_attribute(u"2:6.1"));
  stick_.write(u"drivers\\x\\y\\a.inf", utf16_file(inf_declaring("deep")));
  fs::create_directory_symlink("../..", "drivers/x/circle");
  options.flags.set(FLAG_KEEPUNPACKEDINDEX);
  EXPECT_THAT(run(), ElementsAre(R"(drivers\unpacked.7z read TOP)"));
  EXPECT_THAT(progress_.steps, ElementsAre("no packs", R"(save drivers\unpacked.7z 0/0 1000)"));
  EXPECT_THAT(run(), ElementsAre(R"(drivers\unpacked.7z loaded TOP)"));

  const driverpack& pack = packs_.packs[0];
  ASSERT_EQ(pack.inffiles.size(), 2);
  EXPECT_EQ(driverpack_text(pack, pack.inffiles[0].folder), "");
  EXPECT_EQ(driverpack_text(pack, pack.inffiles[1].folder), "x\\y\\");
  EXPECT_EQ(driverpack_text(pack, pack.inffiles[1].catalogs[KEY_CATALOGFILE]), "2:6.1");

  options.flags.toggle(FLAG_KEEPUNPACKEDINDEX | FLAG_PATHMODE);
  EXPECT_THAT(run(), ElementsAre(R"(drivers\unpacked.7z read TOP)"));
  EXPECT_THAT(progress_.steps, IsEmpty());
  EXPECT_THAT(names_in(u"indexes"), IsEmpty());
}

#ifndef _WIN32
// Through a link each folder is asked about once, not once for every folder above it.
TEST_F(collection_test, the_walk_looks_at_each_folder_once_however_deep_a_link_leads) {
  constexpr std::size_t DEPTH = 60;
  std::u16string deep = u"tree";
  for (std::size_t level = 0; level < DEPTH; ++level) deep += u"\\d";
  stick_.write(deep + u"\\a.inf", inf_declaring("deep"));
  fs::create_directory_symlink("../tree", "drivers/link");
  fs::create_directory_symlink("..", "tree/d/circle");
  const std::size_t before = lookups_made();
  const std::vector<found_file> found = collection_scanfolder(u"drivers");
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(found[0].subfolder, u"\\link" + deep.substr(4));
  // Each entry that is listed is looked at, and each folder behind the link is asked about once:
  // the link, those below it and the circle.
  EXPECT_LE(lookups_made() - before, 2 * (DEPTH + 3));
}
#endif

TEST_F(collection_test, packs_that_ask_for_one_index_name_never_get_each_others_drivers) {
  add_pack(u"drivers\\a_b.7z", "1");
  run();
  add_pack(u"drivers\\a b.7z", "2");
  add_pack(u"drivers\\b\\a.7z", "3");
  add_pack(u"drivers\\unpacked.7z", "4");
  for (const std::string type : {" read ", " loaded "}) {
    EXPECT_THAT(
        run(),
        ElementsAre(R"(drivers\a b.7z)" + type + "2", R"(drivers\a_b.7z)" + type + "1",
                    R"(drivers\b\a.7z)" + type + "3", R"(drivers\unpacked.7z)" + type + "4"));
  }
}

TEST_F(collection_test, an_index_only_pack_stands_in_until_its_archive_arrives) {
  add_pack(u"drivers\\DP_x.7z", "x");
  add_pack(u"drivers\\_mine.7z", "mine");
  run();
  fs::rename("indexes/DP_x.bin", "indexes/_P_x.bin");
  fs::rename("drivers/DP_x.7z", "DP_x.7z");
  stick_.write(u"indexes\\_P_y.bin", "damaged");
  EXPECT_THAT(run(),
              ElementsAre(R"(drivers\_mine.7z loaded MINE)", R"(drivers\DP_x.7z index-only X)",
                          R"(drivers\_P_y.7z index-only -)"));
  EXPECT_EQ(read_file(u"indexes\\_P_y.bin", SIZE_MAX), "damaged");

  fs::rename("DP_x.7z", "drivers/DP_x.7z");
  EXPECT_THAT(run(), ElementsAre(R"(drivers\DP_x.7z read X)", R"(drivers\_mine.7z loaded MINE)",
                                 R"(drivers\_P_y.7z index-only -)"));
  EXPECT_THAT(output_, HasSubstr("Skip drivers\\DP_x.7z\n"));
}

TEST_F(collection_test, an_index_only_file_cannot_lead_out_of_the_stick) {
  const auto plant = [&](std::u16string_view file, driverpack pack) {
    stick_.write(file, driverpack_encodeindex(pack).value());
  };
  plant(u"indexes\\_P_a.bin", {u"\\\\host\\share", u"DP_a.7z"});
  plant(u"indexes\\_P_b.bin", {u"drivers", u"..\\..\\DP_b.7z"});
  plant(u"indexes\\_P_c.bin", {u"drivers", u"x\" -o\"C:\\"});
  EXPECT_THAT(run(),
              ElementsAre(R"(drivers\DP_a.7z index-only -)", R"(drivers\_P_b.7z index-only -)",
                          R"(drivers\_P_c.7z index-only -)"));
}

TEST_F(collection_test, an_extra_folder_leaves_the_index_folder_alone) {
  add_pack(u"drivers\\A.7z", "a");
  run();
  add_pack(u"extra\\A.7z", "extra");
  add_pack(u"extra\\B.7z", "b");
  stick_.write(u"indexes\\notes.txt", "");
  packs_.drp_dir = u"extra";
  packs_.is_extra_folder = true;
  EXPECT_THAT(run(), ElementsAre(R"(extra\A.7z read EXTRA)", R"(extra\B.7z read B)"));
  EXPECT_THAT(names_in(u"indexes"), ElementsAre("A.bin", "notes.txt"));
}

// An index file is known by its name and its head, of any version of the format: nothing else is
// the program's to delete.
TEST_F(collection_test, pruning_deletes_only_index_files_that_no_pack_claims) {
  add_pack(u"drivers\\A.7z", "a");
  const std::string index = driverpack_encodeindex({u"drivers", u"Gone.7z"}).value();
  const std::string head = file_head(516);
  struct file {
    std::u16string_view name;
    std::string contents;
    bool is_kept;
  };
  const file files[] = {
      {u"gone.bin", index, false},
      {u"older.bin", file_head(515) + index.substr(head.size()), false},
      {u"newer.bin", file_head(517), false},
      {u"GONE_2.BIN", head, false},
      {u"a.BIN", "", true},  // the current index, by a name of its own
      {u"cut.bin", head.substr(0, head.size() - 1), true},
      {u"empty.bin", "", true},
      {u"old.bin", "not an index, whatever its name", true},
      {u"TRW.bin", "TRW", true},
      {u"notes.txt", head, true},
      {u"notes.txt.0.tmp", head, true},  // a draft, of no index
      {u"gone.bin.txt", head, true},
      {u"_notes.txt", "", true},
  };
  for (const file& each : files) stick_.write(join_path(u"indexes", each.name), each.contents);
  stick_.write(u"indexes\\txt\\A.txt", "");
  run();
  for (const file& each : files) {
    const std::u16string path = join_path(u"indexes", each.name);
    EXPECT_EQ(path_exists(path), each.is_kept) << to_utf8(path);
    const bool is_reported = output_.find(format_text("Deleting %ws\n", path)) != std::string::npos;
    EXPECT_EQ(is_reported, !each.is_kept) << to_utf8(path);
  }
  EXPECT_TRUE(path_exists(u"indexes\\A.bin"));
  EXPECT_TRUE(path_exists(u"indexes\\txt\\A.txt"));
}

// An index file or draft with '_' at the start of a name along its path stays, unless it is a draft
// that a killed run left beside the index of a current pack.
TEST_F(collection_test, pruning_keeps_marked_files_and_removes_only_real_drafts) {
  add_pack(u"drivers\\A.7z", "a");
  add_pack(u"drivers\\_B.7z", "b");
  struct file {
    std::u16string_view name;
    bool is_kept;         // in "indexes"
    bool is_kept_marked;  // in "data\_idx" and "_idx"
  };
  const file files[] = {
      {u"gone.bin", false, true},       {u"notes.txt", true, true},
      {u"A.bin.0.tmp", false, false},   {u"A.bin.999.tmp", false, false},
      {u"A.bin.1000.tmp", true, true},  {u"A.bin.01.tmp", true, true},
      {u"gone.bin.3.tmp", false, true}, {u"_keep.tmp", true, true},
      {u"_notes.txt", true, true},      {u"_B.bin.0.tmp", false, false},
      {u"_b.BIN.7.tmp", false, false},  {u"_B.bin.0.TMP", true, true},
      {u"_B.bin..tmp", true, true},     {u"_B.bin.tmp", true, true},
      {u"_B.bin.-1.tmp", true, true},   {u"_B.bin.0.tmp.txt", true, true},
  };
  for (const std::u16string_view folder : {u"indexes", u"data\\_idx", u"_idx"}) {
    packs_.index_dir = folder;
    const bool is_marked = folder != u"indexes";
    for (const file& each : files) {
      stick_.write(join_path(packs_.index_dir, each.name), file_head(516));
    }
    EXPECT_THAT(run(), IsSupersetOf({R"(drivers\A.7z read A)", R"(drivers\_B.7z read B)"}));
    for (const file& each : files) {
      const std::u16string path = join_path(packs_.index_dir, each.name);
      const bool is_kept = is_marked ? each.is_kept_marked : each.is_kept;
      EXPECT_EQ(path_exists(path), is_kept) << to_utf8(path);
      const bool is_reported =
          output_.find(format_text("Deleting %ws\n", path)) != std::string::npos;
      EXPECT_EQ(is_reported, !is_kept) << to_utf8(path);
    }
    for (const char16_t* index : {u"A.bin", u"_B.bin"}) {
      EXPECT_TRUE(path_exists(join_path(packs_.index_dir, index))) << to_utf8(index);
    }
  }
}

TEST_F(collection_test, the_mark_holds_however_the_index_folder_is_spelled_and_only_there) {
  add_pack(u"drivers\\A.7z", "a");
  for (const spelling& row : spellings_of_place(stick_)) {
    packs_.index_dir = row.text;
    stick_.write(join_path(PLACE, u"gone.bin"), file_head(516));
    stick_.write(join_path(PLACE, u"A.bin.0.tmp"), "half");
    run();
    EXPECT_TRUE(path_exists(join_path(PLACE, u"gone.bin"))) << to_utf8(row.text);
    EXPECT_TRUE(path_exists(join_path(PLACE, u"A.bin"))) << to_utf8(row.text);
    EXPECT_FALSE(path_exists(join_path(PLACE, u"A.bin.0.tmp"))) << to_utf8(row.text);
  }
  // A name that ".." takes back is no name of the place.
  make_folder(u"_gone");
  stick_.write(u"indexes\\gone.bin", file_head(516));
  packs_.index_dir = u"_gone\\..\\indexes";
  run();
  EXPECT_FALSE(path_exists(u"indexes\\gone.bin"));
}

TEST_F(collection_test, the_draft_of_a_killed_run_is_no_pack) {
  stick_.write(u"indexes\\_P_x.bin.0.tmp", "half");
  EXPECT_THAT(run(), IsEmpty());
  EXPECT_THAT(names_in(u"indexes"), ElementsAre("_P_x.bin.0.tmp"));
}

TEST_F(collection_test, pruning_spares_a_folder_that_has_another_use) {
  add_pack(u"drivers\\sub\\A.7z", "a");
  fs::create_directory_symlink("drivers", "link");
  packs_.program_folder = stick_.path(u"program");
  struct use {
    std::u16string folder;
    std::u16string packs = u"drivers";
  };
  const use uses[] = {
      {u"."},
      {stick_.path(u"drivers\\")},
      {u"link"},
      {u"logs"},
      {u"tools\\TRN"},
      {u"drivers\\sub"},
      {u"program"},
      {u"program\\.\\", u"drivers"},
      {u"drivers", u"drivers\\sub"},  // holds the pack folder
      {u"link", u"drivers\\sub"},
      {u"drivers", u"link\\sub"},
  };
  for (const use& each : uses) {
    const std::u16string stale = join_path(each.folder, u"gone.bin");
    mkdir_r(each.folder);
    ASSERT_TRUE(replace_file(stale, file_head(516)));
    packs_.index_dir = each.folder;
    packs_.drp_dir = each.packs;
    run();
    EXPECT_TRUE(path_exists(stale)) << to_utf8(each.folder) << " " << to_utf8(each.packs);
    EXPECT_THAT(output_, HasSubstr("Not pruning"));
  }
}

}  // namespace
}  // namespace tarnel
