#include <gtest/gtest.h>

#include "support/sample_bundle.h"
#include "support/sample_list.h"
#include "ui/painting/item_texts.h"
#include "ui/painting/quantities.h"
#include "update/download_status.h"

namespace tarnel {
namespace {

class texts : public with_list_defaults {
 protected:
  texts() { downloadstatus.store({}); }
  ~texts() override { downloadstatus.store({}); }
};

TEST_F(texts, of_sizes_and_times) {
  const std::pair<std::u16string, std::string_view> cases[] = {
      {format_size(1023), "1023 bytes"},
      {format_size(1024), "1.000 KB"},
      {format_size(1 << 30), "1.000 GB"},
      {format_size(1LL << 41), "2048.000 GB"},
      {format_speed(1536), "1.500 KB/s"},
      {format_time(999), "\xE2\x88\x9E"},
      {format_time(59'000), "59 secs"},
      {format_time(60'000), "1 mins 0 secs"},
      {format_time(90'061'000), "1 days 1 hours"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(to_utf8(text), expected);
}

TEST_F(texts, of_an_install_pass) {
  sample_bundle bundle{{{}}, {{}}};
  manager list{bundle.matches, host};
  manager_populate(list);
  constexpr int DRIVER = RES_SLOTS + 1;
  const auto state_line = [&](string_id state) {
    list.items[DRIVER].textid = state;
    return to_utf8(item_texts(list, DRIVER).second);
  };
  list.items[DRIVER].permille = 350;
  list.items[DRIVER].error_code = static_cast<std::int32_t>(0xE0000235);
  EXPECT_EQ(state_line(STR_INST_EXTRACT), "Extracting... 45% (stage 1 of 2)");
  EXPECT_EQ(state_line(STR_EXTR_EXTRACTING), "Extracting...  35%");
  EXPECT_EQ(state_line(STR_INST_FAILED), "Failed to install, error  E0000235");

  installstate = INSTALL_RUNNING;
  list.installer_curitem = DRIVER;
  list.items[SLOT_EXTRACTING].textid = STR_INST_INSTALLING;
  list.items[SLOT_EXTRACTING].total = 3;
  EXPECT_EQ(to_utf8(item_texts(list, SLOT_EXTRACTING).first), "Installing...  (1 of 3)");
  EXPECT_EQ(to_utf8(item_texts(list, SLOT_EXTRACTING).second), "Sample driver");
}

TEST_F(texts, of_the_updates_item) {
  sample_bundle bundle;
  manager list{bundle.matches, host};
  const auto line = [&](int count) {
    list.items[SLOT_DOWNLOAD].update_count = count;
    return to_utf8(item_texts(list, SLOT_DOWNLOAD).first);
  };
  EXPECT_EQ(line(3), "Updates are available: 3 driver pack(s)");
  EXPECT_EQ(line(157 * 256), "Updates are available: Tarnel R157");
  EXPECT_EQ(line(157 * 256 + 3), "Updates are available: Tarnel R157 and 3 driver pack(s)");

  downloadstatus.store({.sessionpaused = false});
  EXPECT_EQ(line(3), "Downloaded 0 bytes of 0 bytes (0%)");
  downloadstatus.store(
      {.downloaded = 3LL << 30, .downloadsize = 4LL << 30, .sessionpaused = false});
  EXPECT_EQ(line(3), "Downloaded 3.000 GB of 4.000 GB (75%)");
}

}  // namespace
}  // namespace tarnel
