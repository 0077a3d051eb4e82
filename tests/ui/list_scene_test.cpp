#include "ui/painting/list_scene.h"

#include "manager/handover.h"
#include "manager/selection.h"
#include "support/sample_bundle.h"
#include "ui/fixture.h"

namespace tarnel {
namespace {

constexpr int LEAD = RES_SLOTS + 1;
constexpr int PITCH = 37;

class scene : public with_theme {
 protected:
  void show(sample_bundle& bundle) {
    list.width = 700;
    list.height = 600;
    manager_handover(list, bundle.matches, {.allows_restore_point = false});
  }

  // From the top down, when all have arrived.
  std::vector<item_scene> items_at(int scroll) {
    manager_animate(list, list.anim_start + 1000, scroll);
    std::vector<item_scene> items = compose_list(list, scroll, {}, 0).items;
    std::erase_if(items, [](const item_scene& item) { return item.frame.bottom <= item.clip_top; });
    std::ranges::reverse(items);
    return items;
  }

  sample_bundle empty;
  manager list{empty.matches, host};
};

TEST_F(scene, hangs_alternatives_from_their_lead) {
  sample_bundle bundle{{{.problem = 28}}, {{}, {.folder = "old\\", .date = "01/01/2001"}}};
  show(bundle);
  ASSERT_EQ(items_at(0).size(), 1u);
  EXPECT_EQ(items_at(0)[0].arrow, ICON_EXPAND_DOWN);

  manager_expand(list, LEAD);
  const auto items = items_at(0);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].frame, (RECT{10, 15, 690, 47}));
  EXPECT_EQ(items[0].arrow, ICON_EXPAND_UP);
  EXPECT_EQ(items[1].frame, (RECT{40, 52, 690, 84}));
  EXPECT_EQ(items[1].tree_top, 47);
  EXPECT_FALSE(items[1].arrow);

  list.items[LEAD].visible = 0;
  manager_setpos(list);
  EXPECT_EQ(items_at(0).at(0).frame.left, 10);
  EXPECT_FALSE(items_at(0).at(0).tree_top);
}

TEST_F(scene, holds_only_what_is_in_view_of_a_long_list) {
  constexpr int DEVICES = 2000;
  std::vector<sample_device> devices(DEVICES, {.problem = 28});
  sample_bundle bundle{devices, {{}}};
  show(bundle);
  EXPECT_LT(compose_list(list, 0, {}, 0).items.size(), 30u) << "while all lie on one pile";

  itembar_show(list.items[SLOT_VIRUS_AUTORUN], true);
  manager_setpos(list);
  const auto items = items_at((DEVICES - 5) * PITCH);
  const auto is_driver = [](const item_scene& item) { return item.box == BOX_DRVITEM_MS; };
  EXPECT_EQ(std::ranges::count_if(items, is_driver), 5);
  EXPECT_EQ(items[0].box, BOX_DRVITEM_VR);
  EXPECT_EQ(items[0].frame.top, 15) << "pinned";
  EXPECT_EQ(items[5].frame.top, 15 + 5 * PITCH);
}

// An extract pass hides its summary, which keeps the wider outline of a finished pass.
TEST_F(scene, a_hidden_item_shows_only_while_it_glides_away) {
  sample_bundle bundle{{{.problem = 28}}, {{}}};
  show(bundle);
  itembar_show(list.items[SLOT_DRVDIR], true);
  itembar& summary = list.items[SLOT_EXTRACTING];
  summary.textid = STR_INST_COMPLITED;
  itembar_show(summary, true);
  manager_setpos(list);
  const auto is_summary = [](const item_scene& item) { return item.box == BOX_DRVITEM_D1; };
  ASSERT_EQ(std::ranges::count_if(items_at(0), is_summary), 1);

  itembar_show(summary, false);
  manager_setpos(list);
  int scroll = 0;
  manager_animate(list, list.anim_start + 250, scroll);
  const auto gliding = compose_list(list, 0, {}, 0).items;
  ASSERT_EQ(std::ranges::count_if(gliding, is_summary), 1);
  EXPECT_TRUE(is_summary(gliding.front())) << "under the shown items";

  const auto at_rest = items_at(0);
  EXPECT_EQ(std::ranges::count_if(at_rest, is_summary), 0) << "under the folder's item";
}

}  // namespace
}  // namespace tarnel
