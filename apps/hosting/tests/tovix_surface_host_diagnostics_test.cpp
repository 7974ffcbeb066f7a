#include "apps/hosting/tovix_surface_host_diagnostics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/hosting/tests/space_plan_builder.h"
#include "diagnostics/testing/recording_timeline.h"
#include "platform/testing/temp_folder.h"
#include "ui/testing/fake_panel_window.h"

namespace tovix::apps {
namespace {

using nlohmann::json;
using testing::makeItem;
using testing::makeMount;
using Class = TovixSurfaceHostClass;

constexpr TovixAppSurfaceRect kFrame{100, 200, 300, 150};

TovixSurfacePhysicalHostItemSnapshot report(const TovixSurfaceMount& mount, TovixAppSurfaceRect content = kFrame,
                                            Class hostClass = Class::followedBeside, bool visible = true) {
  return {.identity = mount.identity,
          .presentationId = mount.presentationId,
          .hostClass = hostClass,
          .panelID = "7",
          .panelFrame = {content.x - 10, content.y - 10, content.width + 20, content.height + 20},
          .contentFrame = content,
          .isVisible = visible,
          .isKey = true};
}

class TovixSurfaceHostDiagnosticsTest : public ::testing::Test {
 protected:
  TovixSurfaceHostPlan plan(std::vector<TovixSurfaceHostItemPlan> items) {
    TovixSurfaceHostPlan result;
    result.generation = 4;
    result.reason = "surface_shown";
    result.screenVisibleFrame = {0, 0, 1440, 875};
    result.items = std::move(items);
    return result;
  }
  void record(const TovixSurfaceHostPlan& plan, const std::vector<TovixSurfacePhysicalHostItemSnapshot>& reports,
              const std::unordered_set<TovixSurfaceIdentity>& pending = {}, bool planEvent = true) {
    diagnostics.record(plan, reports, pending, planEvent);
  }
  // The names of the events written since the last call, in order.
  std::vector<std::string> newEvents() {
    const auto records = recording.records();
    std::vector<std::string> names;
    for (std::size_t i = seen; i < records.size(); ++i) names.push_back(records[i]["event"]);
    seen = records.size();
    return names;
  }
  std::vector<json> mismatches() { return recording.records("surface.host.mismatch"); }

  diagnostics::testing::RecordingTimeline recording;
  TovixSurfaceHostDiagnostics diagnostics{recording.timeline()};
  std::size_t seen = 0;
  std::shared_ptr<TovixSurfaceMount> card = makeMount("card");
};

TEST_F(TovixSurfaceHostDiagnosticsTest, FirstShownSurfaceIsMountedVisibleAndObservedOnce) {
  const auto shown = plan({makeItem(card, true, true, Class::followedBeside, kFrame)});
  record(shown, {report(*card)});
  EXPECT_EQ(newEvents(), (std::vector<std::string>{"surface.host.mounted", "surface.visibility.changed",
                                                   "surface.host.observed", "surface.host.plan.applied"}));
  const auto records = recording.records();
  EXPECT_EQ(records[0]["details"], (json{{"host", "followed_beside"}}));
  EXPECT_EQ(records[0]["source"], "surface-host-router");
  EXPECT_EQ(records[1]["from"], "eligible");
  EXPECT_EQ(records[1]["to"], "visible");
  EXPECT_EQ(records[1]["details"], (json{{"visible", true}, {"planned_visible", true}}));
  const auto& observed = records[2]["details"];
  EXPECT_EQ(observed.size(), 18u);
  EXPECT_EQ(observed["content_frame"], (json{{"x", 100.0}, {"y", 200.0}, {"width", 300.0}, {"height", 150.0}}));
  EXPECT_EQ(observed["panel_present"], true);
  EXPECT_EQ(observed["is_key"], true);
  EXPECT_EQ(observed["backing_scale_factor"], 1.0);
  const auto& applied = records[3];
  EXPECT_EQ(applied["reason"], "surface_shown");
  EXPECT_FALSE(applied.contains("app_id"));
  ASSERT_EQ(applied["details"]["items"].size(), 1u);
  EXPECT_EQ(applied["details"]["items"][0].size(), 15u);
  EXPECT_EQ(applied["details"]["items"][0]["identity"], "app:card");
  EXPECT_EQ(applied["details"]["items"][0]["panel_id"], "7");
  EXPECT_EQ(applied["details"]["mascot_window_frame"], nullptr);

  record(shown, {report(*card)});
  EXPECT_EQ(newEvents(), std::vector<std::string>{"surface.host.plan.applied"});
  ASSERT_TRUE(diagnostics.latestSnapshot());
  EXPECT_EQ(diagnostics.latestSnapshot()->physicalItems.size(), 1u);
}

TEST_F(TovixSurfaceHostDiagnosticsTest, PendingSpaceSurfaceIsMissingOnlyOnceNoLongerPending) {
  const auto ring = makeMount("ring");
  const auto shown = plan({makeItem(ring)});
  record(shown, {}, {ring->identity});
  EXPECT_TRUE(mismatches().empty());
  EXPECT_EQ(recording.records("surface.visibility.changed")[0]["to"], "mounting");

  newEvents();
  record(shown, {}, {}, false);
  EXPECT_EQ(newEvents(), std::vector<std::string>{"surface.host.mismatch"});
  const auto missing = mismatches();
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0]["reason"], "visible_item_missing_physical_host");
  EXPECT_EQ(missing[0]["outcome"], "failure");
  EXPECT_EQ(missing[0]["level"], "core");
  EXPECT_EQ(missing[0]["details"], (json{{"generation", 4}, {"host", "space"}}));

  record(shown, {report(*ring, {1000, 500, 296, 296}, Class::space, false)});
  EXPECT_EQ(recording.records("surface.visibility.changed").size(), 1u) << "a hidden window still means mounting";
}

TEST_F(TovixSurfaceHostDiagnosticsTest, HiddenItemIsSuppressedWithItsReasonAndNotChecked) {
  record(plan({makeItem(card, false)}), {});
  const auto changed = recording.records("surface.visibility.changed");
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0]["to"], "suppressed");
  EXPECT_EQ(changed[0]["reason"], "blocked");
  EXPECT_EQ(changed[0]["details"], (json{{"visible", false}, {"planned_visible", false}}));
  EXPECT_TRUE(mismatches().empty());
}

TEST_F(TovixSurfaceHostDiagnosticsTest, FrameMismatchesCompareWholePoints) {
  struct Case {
    TovixAppSurfaceRect finalFrame;
    TovixAppSurfaceRect content;
    bool mismatch;
  };
  const std::vector<Case> cases = {
      {{10.5, 20, 100, 50}, {11, 20, 100, 50}, false},     {{10.4, 20, 100, 50}, {11, 20, 100, 50}, true},
      {{-10.5, 20, 100, 50}, {-11, 20, 100, 50}, false},   {{10, 20, 100.5, 49.5}, {10, 20, 101, 50}, false},
      {{110.4, 20, -100.4, 50}, {10, 20, 100, 50}, false},  // standardized before rounding
      {{10, 20, 100, 50}, {10, 20, 100, 50}, false},
  };
  for (const auto& c : cases) {
    TovixSurfaceHostDiagnostics fresh{recording.timeline()};
    const auto before = mismatches().size();
    fresh.record(plan({makeItem(card, true, true, Class::focusedBeside, c.finalFrame)}), {report(*card, c.content)}, {},
                 false);
    EXPECT_EQ(mismatches().size() - before, c.mismatch ? 1u : 0u) << c.finalFrame.x << " " << c.finalFrame.width;
  }
  const auto found = mismatches();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]["reason"], "planned_frame_differs_from_actual");
  EXPECT_EQ(found[0]["outcome"], "success");
  EXPECT_EQ(found[0]["details"]["expected_frame"],
            (json{{"x", 10.0}, {"y", 20.0}, {"width", 100.0}, {"height", 50.0}}));
  EXPECT_EQ(found[0]["details"]["actual_frame"]["x"], 11.0);
  const auto observed = recording.records("surface.host.observed");
  const auto& negative = observed[4]["details"]["final_frame"];
  EXPECT_NEAR(negative["x"].get<double>(), 10, 1e-9)
      << "a rectangle with a negative width is written as the area it covers";
  EXPECT_EQ(negative["width"], 100.4);
}

TEST_F(TovixSurfaceHostDiagnosticsTest, SpaceSurfaceMustFillItsPanel) {
  const auto ring = makeMount("ring");
  auto reported = report(*ring, {1000, 500, 296, 296}, Class::space);
  reported.panelFrame = reported.contentFrame;
  record(plan({makeItem(ring, true, true, Class::space, {0, 0, 1, 1})}), {reported});
  EXPECT_TRUE(mismatches().empty()) << "the planned frame does not matter for a space surface";

  reported.contentFrame = {1010, 500, 286, 296};
  record(plan({makeItem(ring)}), {reported});
  ASSERT_EQ(mismatches().size(), 1u);
  EXPECT_EQ(mismatches()[0]["reason"], "space_content_does_not_fill_host");
}

TEST_F(TovixSurfaceHostDiagnosticsTest, RepresentedSurfaceIsUnmountedThenMounted) {
  record(plan({makeItem(card, true, true, Class::followedBeside, kFrame)}), {report(*card)});
  const auto again = makeMount("card", "p2");
  newEvents();
  record(plan({makeItem(again, true, true, Class::followedBeside, kFrame)}), {report(*again)}, {}, false);
  const auto names = newEvents();
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[0], "surface.host.unmounted");
  EXPECT_EQ(names[1], "surface.host.mounted");
  EXPECT_EQ(recording.records("surface.host.unmounted")[0]["surface_presentation_id"], "p1");
  EXPECT_EQ(recording.records("surface.host.mounted")[1]["surface_presentation_id"], "p2");
}

TEST_F(TovixSurfaceHostDiagnosticsTest, SurfaceInTwoHostsIsReportedOnce) {
  record(plan({makeItem(card, true, true, Class::followedBeside, kFrame)}),
         {report(*card, kFrame, Class::space), report(*card)});
  const auto found = mismatches();
  ASSERT_EQ(found.size(), 1u) << "the first report matches the frame, so only the duplication is reported";
  EXPECT_EQ(found[0]["reason"], "identity_mounted_in_multiple_hosts");
  EXPECT_EQ(found[0]["details"], (json{{"hosts", {"followed_beside", "space"}}}));
  EXPECT_EQ(recording.records("surface.host.mounted").size(), 2u) << "one per report";
}

TEST_F(TovixSurfaceHostDiagnosticsTest, SurfaceLeavingThePlanStartsAfreshAndUnmountsWithItsReport) {
  const auto shown = plan({makeItem(card, true, true, Class::followedBeside, kFrame)});
  record(shown, {report(*card)});
  record(plan({}), {report(*card)}, {}, false);
  EXPECT_TRUE(recording.records("surface.host.unmounted").empty()) << "the host still shows it while it fades";
  record(plan({}), {}, {}, false);
  EXPECT_EQ(recording.records("surface.host.unmounted").size(), 1u);

  record(shown, {report(*card)});
  const auto changed = recording.records("surface.visibility.changed");
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[1]["from"], "eligible");
  EXPECT_EQ(recording.records("surface.host.observed").size(), 2u);
}

TEST_F(TovixSurfaceHostDiagnosticsTest, EveryRecordedPlanReachesTheDebugOverlay) {
  platform::testing::TempFolder folder;
  platform::ManualClock clock;
  platform::Defaults defaults{folder / "app.json", clock};
  defaults.set(TovixSurfaceGeometryDebugOverlay::kFlagKey, true);
  ui::testing::FakePanelWindowFactory factory;
  TovixSurfaceHostDiagnostics visualized{recording.timeline(),
                                         std::make_unique<TovixSurfaceGeometryDebugOverlay>(defaults, factory)};

  visualized.record(plan({}), {}, {}, false);
  const auto panels = factory.visiblePanels();
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0]->frame(), (ui::Rect{0, 0, 1440, 875}));
}

}  // namespace
}  // namespace tovix::apps
