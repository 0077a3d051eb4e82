#include "index/index_image.h"

#include <gtest/gtest.h>

#include <functional>

#include "index/sample_pack.h"

namespace tarnel {
namespace {

using namespace std::string_literals;

driverpack sample() {
  return pack_of(
      "[Version]\nClass=N\nDriverVer=6/21/2006,1.2\n[Manufacturer]\nN=M\n[M]\nN=I,x,X\n");
}

std::string words(std::initializer_list<std::int32_t> numbers) {
  std::string bytes;
  for (const std::int32_t number : numbers) bytes += bytes_of(number);
  return bytes;
}

// Index files are published, so these bytes can never change.
TEST(index_image, has_a_fixed_layout) {
  constexpr std::int32_t KEY_OF_X = (5381 * 33) ^ 'X';
  const std::string texts =
      "d\0r\0i\0v\0e\0r\0s\0\0\0p\0.\0"
      "7\0z\0\0\0"s +
      "x\\\0a.inf\0N\0N\0m\0N\0I\0{missing}\0X\0"s + words({39}) + '\0';
  const std::string expected = words({132, 1, 26, 29, 0, 35}) + std::string(20 * 4, '\0') +
                               words({21, 6, 2006, 1, 2, 0, 0, 73, 5063}) +  // the file
                               words({16, 1, 0, 37, 57, 1}) +                // its manufacturer
                               words({24, 1, 0, 0, 41, 43, 45, 255}) +       // its model line
                               words({24, 2, 0, 0, 55, 0, 1, 55}) +          // the IDs
                               words({62, 0}) + texts +                      // the texts
                               words({1, 32, 2, KEY_OF_X, 0, 1, 4, KEY_OF_X, 1, -1, 4});
  EXPECT_EQ(image_of(sample()), expected);

  const std::optional<driverpack> loaded = pack_from_image(expected);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(driverpack_path(*loaded), u"drivers\\p.7z");
  EXPECT_EQ(image_of(*loaded), expected);
}

TEST(index_image, is_rejected_when_cut_short) {
  const std::string image = image_of(sample());
  for (std::size_t size = 0; size < image.size(); ++size) {
    EXPECT_FALSE(pack_from_image(image.substr(0, size))) << size;
  }
}

TEST(index_image, is_rejected_when_anything_points_astray) {
  const std::function<void(driverpack&)> faults[] = {
      [](driverpack& pack) { pack.inffiles[0].name = pack.text.count(); },
      [](driverpack& pack) { pack.inffiles[0].catalogs[3] = -1; },
      [](driverpack& pack) { pack.manufacturers[0].inffile_index = 1; },
      [](driverpack& pack) { pack.manufacturers[0].section_count = 0x40000001; },
      [](driverpack& pack) { pack.text[pack.manufacturers[0].sections + 1] = 1; },
      [](driverpack& pack) { pack.descs[0].manufacturer_index = -1; },
      [](driverpack& pack) { pack.descs[0].section_index = 1; },
      [](driverpack& pack) { pack.descs[0].description = heap_memcpy(pack.text, "no end"); },
      [](driverpack& pack) { pack.hwids[1].desc_index = 1; },
      [](driverpack& pack) { pack.hwid_hash.items[1].value = 2; },
      [](driverpack& pack) { pack.hwid_hash.items[1].next = 1; },
      [](driverpack& pack) {
        (pack = {u"", u""}).text.pop_back();
      },
  };
  for (const auto& fault : faults) {
    driverpack pack = sample();
    fault(pack);
    EXPECT_FALSE(pack_from_image(image_of(pack))) << "fault " << &fault - faults;
  }
}

}  // namespace
}  // namespace tarnel
