#include "archive/reader.h"

#include <gmock/gmock.h>

#include "support/make_pack.h"

namespace tarnel {
namespace {

using testing::ElementsAre;
using testing::Key;

struct inf_collector final : archive_consumer {
  bool wants(std::u16string_view path, std::uint64_t) override { return path.ends_with(u".inf"); }
  void take(std::u16string_view path, std::string bytes) override {
    files.emplace(path, std::move(bytes));
  }

  file_set files;
};

std::string noise(std::size_t size) {
  std::minstd_rand random;
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() >> 8);
  return bytes;
}

TEST(reader, hands_over_the_wanted_files_however_they_are_packed) {
  const file_set wanted = {{u"top.inf", "text"},
                           {u"a\\b\\большой \U0001F4BE.inf", noise(3 << 20)},
                           {u"z\\empty.inf", ""}};
  file_set all = wanted;
  all[u"a\\driver.sys"] = noise(100'000);
  all[u"folder.inf\\readme.txt"] = "a folder is no file";

  for (const char* switches :
       {"-m0=LZMA2", "-m0=LZMA -ms=off", "-m0=Copy -mhc=off", "-mf=BCJ2", "-mf=BCJ -ms=2f"}) {
    const temp_folder folder;
    make_pack(folder.path(u"pack.7z"), all, std::string{"-mx=1 "} + switches);
    inf_collector collector;
    EXPECT_EQ(read_archive(folder.path(u"pack.7z"), collector), std::nullopt) << switches;
    EXPECT_TRUE(collector.files == wanted) << switches;
  }
}

TEST(reader, withholds_a_damaged_file_and_goes_on) {
  constexpr std::size_t FIRST_DATA_BYTE = 32;
  const temp_folder folder;
  const std::u16string path = folder.path(u"pack.7z");
  make_pack(path, {{u"a.inf", "first"}, {u"b.inf", "second"}}, "-m0=Copy");
  damage_file(path, FIRST_DATA_BYTE);

  inf_collector collector;
  EXPECT_EQ(read_archive(path, collector), u"damaged data");
  EXPECT_THAT(collector.files, ElementsAre(Key(u"b.inf")));
}

TEST(reader, says_why_an_archive_cannot_be_read) {
  const temp_folder folder;
  make_pack(folder.path(u"ppmd.7z"), {{u"a.inf", "text"}}, "-m0=PPMd");
  make_pack(folder.path(u"secret.7z"), {{u"a.inf", "text"}}, "-psecret -mhe=on");
  folder.write(u"half.7z", read_file_start(folder.path(u"ppmd.7z"), 60).value());
  folder.write(u"empty.7z", "");

  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"missing.7z", u"No such file or directory"}, {u"half.7z", u"not a readable 7z archive"},
      {u"empty.7z", u"not a readable 7z archive"},   {u"ppmd.7z", u"unsupported method"},
      {u"secret.7z", u"not a readable 7z archive"},
  };
  for (const auto& [name, cause] : cases) {
    inf_collector collector;
    EXPECT_EQ(to_utf8(read_archive(folder.path(name), collector).value_or(u"")), to_utf8(cause))
        << to_utf8(name);
    EXPECT_TRUE(collector.files.empty());
  }
}

TEST(reader, tells_the_dictionary_that_an_archive_needs_from_its_headers) {
  const temp_folder folder;
  const std::pair<const char*, std::optional<std::uint64_t>> cases[] = {
      {"-m0=LZMA2:d=64m", 64 << 20},      {"-m0=LZMA2:d=3m", 3 << 20},
      {"-m0=LZMA:d=1m -ms=off", 1 << 20}, {"-m0=LZMA:d=1m -mhc=off", 1 << 20},
      {"-m0=Copy -mhc=off", 0},
  };
  // Large enough that no dictionary is cut down to the size of the data.
  const file_set files = {{u"a.inf", std::string(65 << 20, 'x')}, {u"b.inf", noise(1000)}};
  for (const auto& [switches, size] : cases) {
    make_pack(folder.path(u"pack.7z"), files, std::string{"-mx=1 -mmt=1 "} + switches);
    EXPECT_EQ(archive_dictionary_size(folder.path(u"pack.7z")), size) << switches;
  }
  folder.write(u"half.7z", read_file_start(folder.path(u"pack.7z"), 60).value());
  EXPECT_EQ(archive_dictionary_size(folder.path(u"half.7z")), std::nullopt);
  EXPECT_EQ(archive_dictionary_size(folder.path(u"missing.7z")), std::nullopt);
}

}  // namespace
}  // namespace tarnel
