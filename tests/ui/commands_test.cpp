/*
 * Checks for pairs of command ID and code whether the command acts, as the same ID can come from
 * sources that must not set it off.
 */
#include <gtest/gtest.h>

#include "ui/layout/command_ids.h"

namespace tarnel {
namespace {

TEST(commands, are_ordered_only_by_the_code_of_their_source) {
  struct order {
    int id;
    int code;
    bool acts;
  };
  // ID_INSTALL acts when posted and not on a changed selection, and ID_LANG the other way round.
  // The first and last filters stand for their table, and IDs with an offset for their ranges.
  const order cases[] = {
      {FILTER_TABLE[0].command, CODE_POSTED, true},
      {FILTER_TABLE[std::size(FILTER_TABLE) - 1].command, CODE_SELCHANGE, false},
      {ID_INSTALL, CODE_POSTED, true},
      {ID_INSTALL, CODE_SELCHANGE, false},
      {ID_EXPERT, CODE_POSTED, false},
      {ID_LANG, CODE_SELCHANGE, true},
      {ID_LANG, CODE_POSTED, false},
      {ID_THEME, 7, false},
      {ID_CONT_INSTALL, CODE_SELCHANGE, true},
      {ID_DIS_RESTPNT, 2, true},
      {ID_WINVER + 6, 5, true},
      {ID_RESTPNT, CODE_POSTED, true},
      {ID_REBOOT, CODE_SELCHANGE, false},
      {ID_LINK + 5, 1, true},
      {ID_HWID_CLIP + 3, 1, true},
      {ID_HWID_WEB + 99, 0, true},
      {ID_NONE, CODE_POSTED, false},
  };
  for (const auto& [id, code, acts] : cases) {
    EXPECT_EQ(is_ordered_by(id, code), acts) << id << " with code " << code;
  }
}

}  // namespace
}  // namespace tarnel
