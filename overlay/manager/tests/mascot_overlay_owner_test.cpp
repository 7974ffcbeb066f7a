#include "overlay/manager/mascot_overlay_owner.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "apps/hosting/mascot_overlay_store.h"
#include "platform/manual_loop.h"
#include "platform/paths.h"
#include "platform/testing/temp_folder.h"

namespace tovix::overlay {
namespace {

class MascotOverlayOwnerTest : public ::testing::Test {
 protected:
  MascotOverlayOwnerTest() : owner(makeOwner()) {}

  std::shared_ptr<MascotOverlayOwner> makeOwner() {
    return MascotOverlayOwner::make({.appDefaults = *defaults, .accountUserId = [this] { return userId; }});
  }

  platform::testing::TempFolder home;
  platform::Paths paths{home.path()};
  platform::ManualLoop loop;
  std::unique_ptr<platform::Defaults> defaults = platform::Defaults::appSuite(paths, loop.clock());
  std::optional<std::string> userId = "user-a";
  std::shared_ptr<MascotOverlayOwner> owner;
};

TEST_F(MascotOverlayOwnerTest, TheSwitchIsKeptPerAccountAndFallsBackToTheSuitesValueThenOn) {
  int changes = 0;
  auto connection = owner->enabledChanged().connect([&] { ++changes; });
  EXPECT_TRUE(owner->isOverlayEnabled());

  owner->ensureModeLifecycleCoordinator().disableOverlay();
  owner->ensureModeLifecycleCoordinator().disableOverlay();
  EXPECT_FALSE(owner->isOverlayEnabled());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(defaults->object("overlay_enabled.user-a"), platform::DefaultsValue(false));

  userId = "user-b";
  EXPECT_TRUE(owner->isOverlayEnabled());
  userId.reset();
  EXPECT_TRUE(owner->isOverlayEnabled());

  userId = "user-a";
  owner->ensureModeLifecycleCoordinator().enableOverlay();
  EXPECT_TRUE(makeOwner()->isOverlayEnabled());
  EXPECT_EQ(changes, 2);

  defaults->registerDefaults({{MascotOverlayOwner::kOverlayEnabledKey, false}});
  userId = "user-c";
  EXPECT_FALSE(owner->isOverlayEnabled());
}

TEST_F(MascotOverlayOwnerTest, ConfigurationsAreKeptPerAccountWithoutAnythingOnScreen) {
  const nlohmann::json cat = {{"name", "Cat"}, {"initialNode", "idle"}};
  owner->showOverlayWithConfig(cat, "library_reconcile", std::nullopt);
  EXPECT_EQ(owner->persistentOverlayConfig(), cat);
  EXPECT_FALSE(owner->isOverlayActive());
  EXPECT_EQ(owner->currentConfig(), std::nullopt);

  userId = "user-b";
  EXPECT_EQ(owner->persistentOverlayConfig(), std::nullopt);
  owner->updatePersistentOverlayConfig({{"name", "Dog"}});
  userId = "user-a";
  EXPECT_EQ(makeOwner()->persistentOverlayConfig(), cat);

  defaults->set("overlay_config.user-a", platform::Bytes{'{', 'x'});
  EXPECT_EQ(owner->persistentOverlayConfig(), std::nullopt);
}

TEST_F(MascotOverlayOwnerTest, WithoutAMascotPanelThereIsNothingToLayOut) {
  EXPECT_EQ(owner->mascotPanelSet(), std::nullopt);
  EXPECT_TRUE(owner->currentSurfaceParticipants().empty());
  EXPECT_EQ(owner->snoozeCoordinator(), nullptr);
}

TEST_F(MascotOverlayOwnerTest, SurfaceDecisionsReachTheOverlayStoreOnceAContextIsInstalled) {
  apps::MascotOverlayStore overlayStore;
  int writes = 0;
  auto connection = overlayStore.changed.connect([&] { ++writes; });
  const std::vector<apps::TovixSurfaceParticipantDecision> decisions = {
      {.participant = apps::TovixSurfaceParticipant({.id = "menu"}), .isVisible = true}};

  owner->applySurfaceDecisions(decisions);
  EXPECT_EQ(writes, 0);

  owner->installControlContext({.overlayStore = &overlayStore});
  owner->applySurfaceDecisions(decisions);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(owner->controlContext()->overlayStore, &overlayStore);
}

TEST_F(MascotOverlayOwnerTest, AStatsGeometryChangeCountsAsAParticipationChangeWhileTheOwnerLives) {
  int participationChanges = 0;
  int displayStateWrites = 0;
  auto connection = owner->displayState().changed().connect([&] { ++displayStateWrites; });
  owner->displayState().setOnSurfaceParticipationChanged([&] { ++participationChanges; });
  owner->installControlContext({});
  EXPECT_EQ(displayStateWrites, 2);

  owner->displayState().statsGeometryDidChange();
  EXPECT_EQ(participationChanges, 1);

  const auto handler = owner->displayState().onStatsGeometryChanged();
  owner.reset();
  handler();
  EXPECT_EQ(participationChanges, 1);
}

}  // namespace
}  // namespace tovix::overlay
