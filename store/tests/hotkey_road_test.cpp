#include <string>

#include "store/tests/app_road_fixture.h"

namespace tovix::store {
namespace {

using HotkeyRoad = AppRoadFixture;

// With no agent to jump to, a jump opens the dashboard.
TEST_F(HotkeyRoad, TheFocusShortcutAndTheToastKeysJumpThroughTheControlLayer) {
  auto jumps = [this] { return standIns.analyticsSink.propertiesOf("desktop_jumped_to_agent"); };
  EXPECT_EQ(runtime->hotkeyManager().shared().activeSessionCount.load(), 0);

  const auto& shared = runtime->hotkeyManager().shared();
  standIns.keyboardTap.press(shared.keyCode, shared.modifiersRaw);
  ASSERT_TRUE(pumpUntil([&] { return jumps().size() == 1; }));
  EXPECT_EQ(jumps()[0]["surface"], "shortcut");
  EXPECT_EQ(jumps()[0]["target"], "window");

  EXPECT_TRUE(runtime->apps().commandRegistry().route(apps::TovixSurfaceCommand::focus(), "host.toast"));
  ASSERT_TRUE(pumpUntil([&] { return jumps().size() == 2; }));
  EXPECT_EQ(jumps()[1]["surface"], "card_shortcut");
}

}  // namespace
}  // namespace tovix::store
