/*
 * Saves a small state to a file, loads it into a second one and compares, or damages the state or
 * the file first and expects a refusal. The fixture makes `saved` with one device, one driver and
 * one monitor, so that each kind of reference has something to point to. Tests alter `saved`, a
 * copy of it or the written bytes, and read the cause of a refusal from the end of the captured
 * log.
 */
#include "state/snapshot.h"

#include <gmock/gmock.h>

#include <functional>

#include "core/lzma86.h"
#include "platform/codepage.h"
#include "support/captured_log.h"
#include "support/fresh_options.h"

namespace tarnel {
namespace {

using testing::ElementsAre;
using testing::EndsWith;

class snapshot : public with_fresh_options {
 protected:
  snapshot() {
    saved.platform.major = 10;
    saved.devices.push_back({.driver_index = 0, .devicedesc = state_addtext(saved, u"Сеть")});
    saved.drivers.push_back({.rank = 7});
    // Comes last so that the monitors' block ends the text store: the fault that drops the store's
    // last byte relies on it.
    state_setmonitors(saved, {{19, 34}});
  }

  temp_folder folder;
  // Must be declared after `folder`, as members are initialised in the order of their declaration.
  const std::u16string path = folder.path(u"state.snp");
  captured_log log;
  state saved;
  state loaded;
};

TEST_F(snapshot, comes_back_whole_with_the_emulation_on_top) {
  state_save(saved, path);
  // Set after the save, while the saved major version is 10, so the 61 below shows that loading
  // applies the emulation.
  options.virtual_osver = 61;
  ASSERT_TRUE(state_load(loaded, path));

  EXPECT_EQ(state_osnumber(loaded), 61U);
  EXPECT_EQ(state_text(loaded, loaded.devices.at(0).devicedesc), u"Сеть");
  EXPECT_EQ(state_driver(loaded, loaded.devices[0])->rank, 7);
  EXPECT_EQ(state_monitors(loaded).at(0).width, 34);
}

TEST_F(snapshot, clears_what_a_save_that_was_cut_short_left) {
  folder.write(u"state.snp.0.tmp", "TRW");
  state_save(saved, path);
  EXPECT_TRUE(state_load(loaded, path));
  // One entry is the snapshot itself: the leftover is gone and the save left no other.
  EXPECT_EQ(list_folder(folder.path()).size(), 1U);
}

TEST_F(snapshot, that_cannot_be_written_whole_is_an_error_and_leaves_no_file) {
  folder.write(u"taken\\file", "");  // A folder where the file should be.
  state_save(saved, folder.path(u"taken"));
  EXPECT_THAT(log.text(), EndsWith("ERROR in state_save(): failed _wfopen(" +
                                   to_ansi(folder.path(u"taken")) + ")\n"));
  // The entry is the folder "taken".
  EXPECT_EQ(list_folder(folder.path()).size(), 1U);
}

TEST_F(snapshot, with_a_reference_outside_its_stores_is_refused) {
  // An index of 1 is the first past the single driver, and text.count() the first offset past the
  // texts. The battery's offset begins inside the store and must be refused all the same.
  const std::function<void(state&)> faults[] = {
      [](state& s) { s.devices[0].driver_index = 1; },
      [](state& s) { s.devices[0].driver_index = -2; },
      [](state& s) { s.devices[0].hwids = s.text.count(); },
      [](state& s) { s.drivers[0].catalog = -1; },
      [](state& s) { s.windir = INT32_MAX; },
      [](state& s) { s.battery = s.text.count() - 11; },
      [](state& s) { s.text.pop_back(); },  // of the monitors' block
  };
  for (const auto& fault : faults) {
    // A fresh copy each time, so that a refusal is owed to one fault alone.
    state damaged = saved;
    fault(damaged);
    state_save(damaged, path);
    EXPECT_FALSE(state_load(loaded, path)) << "fault " << &fault - faults;
    EXPECT_THAT(log.text(), EndsWith("FAILED(invalid snapshot)\n"));
    EXPECT_TRUE(loaded.devices.empty());
  }
}

TEST_F(snapshot, a_foreign_file_is_refused_with_its_cause) {
  state_save(saved, path);
  const std::string file = read_file(path, 1 << 20).value();
  // The last case puts a head for another version before an unchanged body, so the version must be
  // what is reported.
  const std::pair<std::string, const char*> cases[] = {
      {file.substr(0, file.size() - 10), "FAILED(invalid snapshot)\n"},
      {"TRW", "FAILED(invalid snapshot)\n"},
      {file_head(257) + file.substr(FILE_HEAD_SIZE), "FAILED(invalid version)\n"},
  };
  for (const auto& [contents, cause] : cases) {
    EXPECT_FALSE(state_load(loaded, folder.write(u"other.snp", contents)));
    EXPECT_THAT(log.text(), EndsWith(cause));
  }
  EXPECT_FALSE(state_load(loaded, folder.path(u"absent.snp")));
  EXPECT_THAT(log.text(), EndsWith("FAILED(No such file or directory)\n"));
}

TEST_F(snapshot, texts_without_terminator_or_alignment_stay_inside_the_store) {
  // Leaves no terminator in the array, so reading has to stop at its end, after 128 characters.
  saved.platform.service_pack.fill(u'x');
  saved.text.push_back('\0');
  // Seven bytes hold A, its terminator, B and the low half of C, without the high half or an end
  // to the list.
  saved.devices[0].hwids = heap_memcpy(saved.text, std::string_view{"A\0\0\0B\0C", 7});
  state_save(saved, path);
  ASSERT_TRUE(state_load(loaded, path));

  EXPECT_EQ(state_servicepack(loaded).size(), 128U);
  // The zeros put behind the loaded texts complete the last character and end the list.
  EXPECT_THAT(device_ids(loaded, loaded.devices[0]), ElementsAre(u"A", u"BC"));
}

}  // namespace
}  // namespace tarnel
