#include "app/app_shell_overlay_composition.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "account/local_storage.h"
#include "app/overlay_composition_context_from_store.h"
#include "app/tests/store_with_overlay_fixture.h"

namespace tovix::app {
namespace {

const auto kCat = *platform::Uuid::parse("11111111-1111-4111-8111-111111111111");

// The store as the program builds it, not yet started, joined to an overlay
// owner; the surface layout's passes are recorded by reason.
class AppShellOverlayCompositionTest : public testing::StoreWithOverlayFixture {
 protected:
  AppShellOverlayCompositionTest() {
    coordinator().connectAppRuntime({.applyPlan = [this](const apps::TovixSurfaceHostPlan& plan) {
      passes.push_back(plan.reason);
    }});
    loop.runPending();
  }

  apps::TovixSurfaceCoordinator& coordinator() { return store->apps().surfaceCoordinator(); }
  void install() { AppShellOverlayComposition::install(overlayCompositionContextFromStore(*store), *overlay); }
  std::vector<std::string> takePasses() {
    loop.runPending();
    return std::exchange(passes, {});
  }

  std::vector<std::string> passes;
};

TEST_F(AppShellOverlayCompositionTest, InstallingAsksForOnePassOfItsOwn) {
  install();
  EXPECT_EQ(takePasses(), std::vector<std::string>{"overlay_composition_installed"});
  EXPECT_TRUE(overlay->controlContext().has_value());
  EXPECT_EQ(overlay->controlContext()->overlayStore, &store->apps().mascotOverlay());
}

TEST_F(AppShellOverlayCompositionTest, AnOverlayFillingTheSeamCompletesTheContextAndIsJoinedOnceAtTheEnd) {
  auto& seam = store->overlaySeam();
  seam.completeControlContext = [](overlay::OverlayControlContext& context) { context.agentStatsSurface = nullptr; };
  std::vector<std::string> joined;
  seam.joinMascotOnScreen = [&](overlay::OverlayManager& joinedOverlay) {
    EXPECT_EQ(&joinedOverlay, overlay.get());
    EXPECT_TRUE(joinedOverlay.callbacks().onMascotReactionsFinished) << "the overlay's callbacks are set first";
    joined.push_back("joined");
  };
  install();
  ASSERT_TRUE(overlay->controlContext().has_value());
  EXPECT_EQ(overlay->controlContext()->agentStatsSurface, nullptr) << "the overlay receives the completed context";
  EXPECT_EQ(overlay->controlContext()->overlayStore, &store->apps().mascotOverlay());
  EXPECT_EQ(joined, std::vector<std::string>{"joined"});
}

TEST_F(AppShellOverlayCompositionTest, EachOverlayChangeAsksForAPassWithItsReason) {
  install();
  takePasses();
  struct Case {
    const char* change;
    std::function<void()> report;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"placement", [&] { overlay->callbacks().onMascotPlacementChangedForTovixApps(); }, "mascot_placement_changed"},
      {"display state", [&] { overlay->displayState().surfaceParticipationDidChange(); },
       "surface_participants_changed"},
      {"snooze toast", [&] { overlay->snoozeToastPresenter().surfaceParticipationDidChange(); },
       "surface_participants_changed"},
      {"stats geometry", [&] { overlay->displayState().statsGeometryDidChange(); }, "surface_participants_changed"},
      {"host presentation",
       [&] {
         store->apps().mascotOverlay().presentHost({.participantID = "menu"},
                                                      {.id = "menu", .archetype = apps::TovixSurfaceArchetype::hud});
       },
       "host_presentation_changed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    c.report();
    EXPECT_EQ(takePasses(), std::vector<std::string>{c.reason});
  }
}

TEST_F(AppShellOverlayCompositionTest, ChangesBeforeThePassShareOnePassWithTheirReasonsSortedAndJoined) {
  install();
  overlay->callbacks().onMascotPlacementChangedForTovixApps();
  overlay->displayState().surfaceParticipationDidChange();
  store->apps().mascotOverlay().onHostPresentationChanged();
  overlay->callbacks().onMascotPlacementChangedForTovixApps();
  EXPECT_EQ(takePasses(), std::vector<std::string>{"host_presentation_changed+mascot_placement_changed+"
                                                   "overlay_composition_installed+surface_participants_changed"});
}

TEST_F(AppShellOverlayCompositionTest, WithoutAMascotPanelOrWithTheOverlayGoneTheLayoutSeesNoMascot) {
  install();
  takePasses();
  EXPECT_EQ(coordinator().mascotFrame(), std::nullopt);
  EXPECT_EQ(coordinator().mascotAttachmentPanel(), nullptr);

  overlay.reset();
  EXPECT_EQ(coordinator().mascotFrame(), std::nullopt);
  EXPECT_EQ(coordinator().mascotAttachmentPanel(), nullptr);
  // Participants and decisions of an overlay that is gone are nothing.
  coordinator().reconcile("after_release");
  EXPECT_EQ(passes, std::vector<std::string>{"after_release"});
}

TEST_F(AppShellOverlayCompositionTest, TheOverlayAsksTheStoreWhoTheActiveMascotIs) {
  account::LocalStorage storage(paths, store->appDefaults(), loop.clock());
  std::ofstream(storage.appSupportDir() / mascot::MascotStore::kFileName)
      << nlohmann::json::array({{{"savedMascotSchemaVersion", 2},
                                 {"id", kCat.text()},
                                 {"name", "Cat"},
                                 {"config", {{"name", "Cat"}}},
                                 {"listingId", "cat-listing"},
                                 {"addedAt", 10}}})
             .dump();
  store->mascots().reloadFromStorage(std::nullopt);
  install();
  const auto identify = overlay->callbacks().persistentMascotAnalyticsIdentity;
  EXPECT_EQ(identify({{"name", "Cat"}}), std::nullopt);

  store->activeMascot().setActiveMascotId(kCat);
  EXPECT_EQ(identify({{"name", "Cat"}}),
            (diagnostics::MascotAnalyticsIdentity{.name = "Cat", .id = kCat, .listingId = "cat-listing"}));
  EXPECT_EQ(identify({{"name", "Dog"}}), std::nullopt);
  EXPECT_EQ(identify({{"name", 7}}), std::nullopt);

  store.reset();
  EXPECT_EQ(identify({{"name", "Cat"}}), std::nullopt);
  overlay->callbacks().onMascotPlacementChangedForTovixApps();
  overlay->callbacks().onMascotReactionsFinished({"request"});
  overlay->displayState().statsGeometryDidChange();
}

TEST_F(AppShellOverlayCompositionTest, TogglingTheMascotFlipsTheOverlaySwitchAndRecordsWhoDidIt) {
  ASSERT_TRUE(overlay->isOverlayEnabled());
  store->toggleMascotOverlay(*overlay, "menu_bar");
  EXPECT_FALSE(overlay->isOverlayEnabled());
  store->toggleMascotOverlay(*overlay, "hotkey");
  EXPECT_TRUE(overlay->isOverlayEnabled());

  const auto events = standIns.analyticsSink.propertiesOf("desktop_mascot_pause_changed");
  ASSERT_EQ(events.size(), 2u);
  for (const auto& [event, action, source] :
       {std::tuple{events[0], "hidden", "menu_bar"}, std::tuple{events[1], "shown", "hotkey"}}) {
    EXPECT_EQ(event["action"], action);
    EXPECT_EQ(event["source"], source);
    EXPECT_EQ(event["was_snoozed"], false);
  }
}

}  // namespace
}  // namespace tovix::app
