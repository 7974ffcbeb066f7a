#include "apps/hosting/panel_region_groups.h"

#include <gtest/gtest.h>

#include "apps/hosting/testing/surface_host_plans.h"

namespace tovix::apps {
namespace {

using testing::TestItem;

std::vector<std::vector<std::string>> surfaceIdsOf(const std::vector<PanelRegionGroup>& groups) {
  std::vector<std::vector<std::string>> ids;
  for (const auto& group : groups) {
    auto& members = ids.emplace_back();
    for (const auto& item : group) members.push_back(item.mount->identity.surfaceId());
  }
  return ids;
}

struct GroupingCase {
  const char* name;
  TestItem second;
  bool sharesPassiveRegions;
  std::vector<std::vector<std::string>> groups;
};

TEST(PanelRegionGroupsTest, PassiveNeighboursShareOnlyWhenCloseOnTheSameSideAndAllowed) {
  const TestItem first{.surfaceId = "a", .frame = {100, 100, 50, 40}};
  const std::vector<GroupingCase> cases = {
      {"10 points apart", {.surfaceId = "b", .frame = {160, 100, 50, 40}}, true, {{"a", "b"}}},
      {"12 points apart only touch the grown frame",
       {.surfaceId = "b", .frame = {162, 100, 50, 40}},
       true,
       {{"a"}, {"b"}}},
      {"13 points apart", {.surfaceId = "b", .frame = {163, 100, 50, 40}}, true, {{"a"}, {"b"}}},
      {"10 points apart vertically", {.surfaceId = "b", .frame = {100, 150, 50, 40}}, true, {{"a", "b"}}},
      {"other side", {.surfaceId = "b", .frame = {160, 100, 50, 40}, .side = "left"}, true, {{"a"}, {"b"}}},
      {"focusable",
       {.surfaceId = "b", .frame = {160, 100, 50, 40}, .keyboard = TovixSurfaceKeyboardPolicy::focusable},
       true,
       {{"a"}, {"b"}}},
      {"modal",
       {.surfaceId = "b", .frame = {120, 100, 50, 40}, .keyboard = TovixSurfaceKeyboardPolicy::modal},
       true,
       {{"a"}, {"b"}}},
      {"interactive",
       {.surfaceId = "b", .frame = {120, 100, 50, 40}, .pointer = TovixSurfaceHostPointer::interactive},
       true,
       {{"a"}, {"b"}}},
      {"class without sharing", {.surfaceId = "b", .frame = {120, 100, 50, 40}}, false, {{"a"}, {"b"}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(surfaceIdsOf(makePanelRegionGroups({first.build(), c.second.build()}, c.sharesPassiveRegions)), c.groups)
        << c.name;
  }
}

TEST(PanelRegionGroupsTest, ASurfaceCloseToTwoGroupsMergesThemIntoTheFirst) {
  const auto a = TestItem{.surfaceId = "a", .frame = {0, 0, 50, 40}}.build();
  const auto far = TestItem{.surfaceId = "far", .frame = {0, 500, 50, 40}}.build();
  const auto b = TestItem{.surfaceId = "b", .frame = {100, 0, 50, 40}}.build();
  const auto c = TestItem{.surfaceId = "c", .frame = {55, 0, 40, 40}}.build();

  const auto groups = makePanelRegionGroups({a, far, b, c}, true);

  EXPECT_EQ(surfaceIdsOf(groups), (std::vector<std::vector<std::string>>{{"a", "c", "b"}, {"far"}}));
  EXPECT_EQ(panelRegionKey(TovixSurfaceHostClass::followedBeside, groups[0]), "followed_beside:app:a|app:b|app:c");
}

TEST(PanelRegionGroupsTest, TheKeyNamesClassAndSortedStorageKeys) {
  const auto instance =
      TestItem{.surfaceId = "z", .mount = testing::makeTestMount(TovixSurfaceIdentity::instance("app", "card", "7"))}
          .build();
  const auto slot = TestItem{.surfaceId = "badge"}.build();
  EXPECT_EQ(panelRegionKey(TovixSurfaceHostClass::passiveOverMascot, {instance, slot}),
            "passive_over_mascot:app:badge|app:card:7");
}

TEST(PanelRegionGroupsTest, RoundsOriginAndSizeSeparatelyHalvesAwayFromZero) {
  EXPECT_EQ(roundedToWholePoints({10.5, -2.5, 20.4, 30.6}), (TovixAppSurfaceRect{11, -3, 20, 31}));
}

}  // namespace
}  // namespace tovix::apps
