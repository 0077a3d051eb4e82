/*
 * Builds a minimal EDID by hand to check when a size is read from it, and checks how a monitor's
 * device ID is split.
 */
#include "state/edid.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

// A TRN0A2F of 53 by 30 centimetres.
std::string sample_edid() {
  std::string edid(128, '\0');
  // The maker is three letters of five bits, high byte first: 0x524E holds 20, 18 and 14, or T, R
  // and N. The product 0x0A2F has its low byte first.
  edid.replace(8, 4, "\x52\x4E\x2F\x0A");
  edid[21] = 53;
  edid[22] = 30;
  return edid;
}

TEST(edid, gives_the_size_of_the_monitor_that_it_describes) {
  // With 23 bytes the height, at offset 22, is the last one; 22 bytes are too few.
  for (const std::size_t length : {23, 128}) {
    const auto size = edid_size(sample_edid().substr(0, length), u"TRN0A2F");
    ASSERT_TRUE(size) << length;
    EXPECT_EQ(size->width, 53);
    EXPECT_EQ(size->height, 30);
  }
}

TEST(edid, gives_nothing_for_another_monitor_or_when_cut_short) {
  // Another letter, swapped product bytes, lower case, one character more, and no name.
  for (const auto* other : {u"TRM0A2F", u"TRN2F0A", u"TRN0a2f", u"TRN0A2F0", u""}) {
    EXPECT_FALSE(edid_size(sample_edid(), other));
  }
  EXPECT_FALSE(edid_size(sample_edid().substr(0, 22), u"TRN0A2F"));
}

TEST(edid, a_device_id_splits_at_its_first_two_backslashes) {
  const auto monitor = split_monitor_id(uR"(MONITOR\TRN0A2F\{4d36e96e}\0001)");
  ASSERT_TRUE(monitor);
  EXPECT_EQ(monitor->id, u"TRN0A2F");
  EXPECT_EQ(monitor->driver_key, uR"({4d36e96e}\0001)");

  for (const auto* too_few : {u"", u"MONITOR", uR"(MONITOR\TRN0A2F)"}) {
    EXPECT_FALSE(split_monitor_id(too_few));
  }
}

}  // namespace
}  // namespace tarnel
