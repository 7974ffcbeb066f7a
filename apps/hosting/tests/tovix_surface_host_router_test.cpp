#include "apps/hosting/tovix_surface_host_router.h"

#include <gtest/gtest.h>

#include "apps/hosting/testing/surface_host_plans.h"
#include "diagnostics/testing/recording_timeline.h"
#include "platform/manual_loop.h"
#include "ui/testing/fake_panel_window.h"

namespace tovix::apps {
namespace {

using testing::makeTestMount;
using testing::makeTestPlan;
using testing::TestItem;
using Class = TovixSurfaceHostClass;
using Keyboard = TovixSurfaceKeyboardPolicy;
using Pointer = TovixSurfaceHostPointer;

// Stands in for the space host: keeps the items it is given and reports them
// mounted once the test says so.
class FakeSpaceHost : public TovixSurfaceHosting {
 public:
  TovixSurfaceHostClass hostClass() const override { return Class::space; }
  void apply(const TovixSurfaceHostPlan& plan) override { applied.push_back(plan); }
  std::shared_ptr<const TovixSurfaceMount> relinquish(const TovixSurfaceIdentity& identity) override {
    relinquished.push_back(identity);
    for (const auto& item : applied.empty() ? std::vector<TovixSurfaceHostItemPlan>{} : applied.back().items) {
      if (item.mount->identity == identity) return item.mount;
    }
    return nullptr;
  }
  void unmount(const TovixSurfaceIdentity&, TovixSurfaceHostTransition, std::function<void()> completion) override {
    completion();
  }
  bool requestFocus(const TovixSurfaceIdentity&) override { return false; }
  bool hasKeyboardFocus(const TovixSurfaceIdentity&) const override { return false; }
  std::optional<TovixSurfaceIdentity> identity(ui::Point point) const override {
    if (applied.empty()) return std::nullopt;
    for (const auto& item : applied.back().items) {
      if (item.finalFrame.minX() <= point.x && point.x < item.finalFrame.maxX() && item.finalFrame.minY() <= point.y &&
          point.y < item.finalFrame.maxY()) {
        return item.mount->identity;
      }
    }
    return std::nullopt;
  }
  bool owns(const ui::PanelWindow&) const override { return false; }
  std::vector<TovixSurfacePhysicalHostItemSnapshot> snapshot() const override {
    std::vector<TovixSurfacePhysicalHostItemSnapshot> items;
    if (!mounted || applied.empty()) return items;
    for (const auto& item : applied.back().items) {
      items.push_back({.identity = item.mount->identity,
                       .presentationId = item.mount->presentationId,
                       .hostClass = Class::space,
                       .isVisible = item.isVisible});
    }
    return items;
  }

  std::vector<TovixSurfaceHostPlan> applied;
  std::vector<TovixSurfaceIdentity> relinquished;
  bool mounted = false;
};

struct Recorded {
  std::int64_t generation;
  std::size_t physicalItems;
  std::vector<TovixSurfaceIdentity> pending;
  bool emitsPlanEvent;
};

class TovixSurfaceHostRouterTest : public ::testing::Test {
 protected:
  std::unique_ptr<TovixSurfaceHostRouter> makeRouter(bool withSpaceHost = true) {
    return std::make_unique<TovixSurfaceHostRouter>(TovixSurfaceHostRouter::Dependencies{
        .panels = panels,
        .mascotAttachmentPanelProvider = [this] { return mascot; },
        .spaceHost = withSpaceHost ? space : nullptr,
        .diagnostics =
            [this](const TovixSurfaceHostPlan& plan, const std::vector<TovixSurfacePhysicalHostItemSnapshot>& physical,
                   const std::vector<TovixSurfaceIdentity>& pending, bool emitsPlanEvent) {
              recorded.push_back({plan.generation, physical.size(), pending, emitsPlanEvent});
            },
        .loop = loop,
    });
  }

  void finishFades() {
    for (const auto& weak : panels.panels()) {
      if (auto panel = weak.lock()) panel->finishAnimation();
    }
  }

  diagnostics::testing::RecordingTimeline timeline;
  ui::testing::FakePanelWindowFactory panels;
  platform::ManualLoop loop;
  std::shared_ptr<ui::PanelWindow> mascot;
  std::shared_ptr<FakeSpaceHost> space = std::make_shared<FakeSpaceHost>();
  std::vector<Recorded> recorded;
};

TEST_F(TovixSurfaceHostRouterTest, MakesThePanelHostsWithTheirClassSettings) {
  struct Row {
    Class hostClass;
    bool shares, attaches, focus;
  };
  for (const auto& row : std::vector<Row>{{Class::followedBeside, true, true, false},
                                          {Class::focusedBeside, false, true, true},
                                          {Class::passiveOverMascot, true, true, false},
                                          {Class::focusedOverMascot, false, true, true},
                                          {Class::detached, false, false, true}}) {
    const auto settings = TovixSurfaceHostRouter::panelHostSettings(row.hostClass);
    const auto name = std::string(kTovixSurfaceHostClassNames.name(row.hostClass));
    EXPECT_EQ(settings.hostClass, row.hostClass) << name;
    EXPECT_EQ(settings.sharesPassiveRegions, row.shares) << name;
    EXPECT_EQ(settings.attachesToMascot, row.attaches) << name;
    EXPECT_EQ(settings.permitsKeyboardFocus, row.focus) << name;
  }
  const auto router = makeRouter();
  ASSERT_EQ(router->hosts().size(), 6u);
  for (const auto& [hostClass, host] : router->hosts()) EXPECT_EQ(host->hostClass(), hostClass);
  EXPECT_EQ(router->hosts().at(Class::space), space);
  EXPECT_EQ(makeRouter(false)->hosts().count(Class::space), 0u);
}

TEST_F(TovixSurfaceHostRouterTest, SplitsEachPlanByClassAndGivesEveryHostItsShare) {
  auto router = makeRouter();
  const auto beside = TestItem{.surfaceId = "beside", .frame = {0, 0, 50, 40}, .sequence = 1}.build();
  const auto detached = TestItem{.surfaceId = "apart",
                                 .frame = {300, 0, 50, 40},
                                 .hostClass = Class::detached,
                                 .keyboard = Keyboard::focusable}
                            .build();
  const auto inSpace = TestItem{.surfaceId = "ring", .frame = {600, 0, 50, 40}, .hostClass = Class::space}.build();
  auto plan = makeTestPlan({beside, detached, inSpace}, 7);
  plan.focusRequest = TovixSurfaceFocusRequest{detached.mount->identity, 3};
  space->mounted = true;
  router->apply(plan);

  ASSERT_EQ(space->applied.size(), 1u);
  ASSERT_EQ(space->applied[0].items.size(), 1u);
  EXPECT_EQ(space->applied[0].items[0].mount, inSpace.mount);
  EXPECT_EQ(space->applied[0].generation, 7);
  EXPECT_EQ(space->applied[0].focusRequest, plan.focusRequest);
  EXPECT_EQ(router->hostByIdentity().at(beside.mount->identity), Class::followedBeside);
  EXPECT_EQ(router->hostByIdentity().at(detached.mount->identity), Class::detached);
  EXPECT_EQ(router->hosts().at(Class::followedBeside)->snapshot().size(), 1u);
  EXPECT_EQ(router->hosts().at(Class::detached)->snapshot().size(), 1u);
  // The detached host took the focus request of its own item.
  EXPECT_TRUE(router->hosts().at(Class::detached)->hasKeyboardFocus(detached.mount->identity));

  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].physicalItems, 3u);
  EXPECT_TRUE(recorded[0].pending.empty());
  EXPECT_TRUE(recorded[0].emitsPlanEvent);
  EXPECT_FALSE(loop.hasPending());

  // An empty plan takes everything down and still reaches every host.
  router->apply(makeTestPlan({}, 8));
  EXPECT_TRUE(router->hostByIdentity().empty());
  EXPECT_EQ(space->applied.size(), 2u);
  EXPECT_TRUE(space->applied[1].items.empty());
  EXPECT_TRUE(panels.visiblePanels().empty());
  EXPECT_TRUE(timeline.records("surface.rehosted").empty());
  finishFades();
}

TEST_F(TovixSurfaceHostRouterTest, RehostsASurfaceWhoseTraitsChangedBeforeTheHostsApply) {
  auto router = makeRouter();
  const auto mount = makeTestMount(TovixSurfaceIdentity::instance("app", "card", "9"), "p9");
  const auto passive = TestItem{.surfaceId = "card", .frame = {0, 0, 50, 40}, .mount = mount}.build();
  router->apply(makeTestPlan({passive}, 1));
  router->apply(makeTestPlan({passive}, 2));
  EXPECT_TRUE(timeline.records("surface.rehosted").empty());

  const auto focusable = TestItem{.surfaceId = "card",
                                  .frame = {0, 0, 50, 40},
                                  .hostClass = Class::focusedBeside,
                                  .keyboard = Keyboard::focusable,
                                  .mount = mount}
                             .build();
  router->apply(makeTestPlan({focusable}, 3));
  EXPECT_TRUE(router->hosts().at(Class::followedBeside)->snapshot().empty());
  EXPECT_EQ(router->hosts().at(Class::focusedBeside)->snapshot().size(), 1u);
  EXPECT_EQ(router->hostByIdentity().at(mount->identity), Class::focusedBeside);
  auto events = timeline.records("surface.rehosted");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["source"], "surface-host-router");
  EXPECT_EQ(events[0]["outcome"], "success");
  EXPECT_EQ(events[0]["reason"], "host_traits_changed");
  EXPECT_EQ(events[0]["from"], "followed_beside");
  EXPECT_EQ(events[0]["to"], "focused_beside");
  EXPECT_EQ(events[0]["surface_instance_id"], "9");
  EXPECT_EQ(events[0]["surface_presentation_id"], "p9");

  // The old host no longer holds it (taken down by the caller): the move still
  // happens.
  router->hosts().at(Class::focusedBeside)->relinquish(mount->identity);
  router->apply(makeTestPlan({passive}, 4));
  events = timeline.records("surface.rehosted");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1]["outcome"], "failure");
  EXPECT_EQ(events[1]["reason"], "previous_host_did_not_own_mount");
  EXPECT_EQ(router->hosts().at(Class::followedBeside)->snapshot().size(), 1u);

  // Leaving a plan and coming back under another class is no move.
  router->apply(makeTestPlan({}, 5));
  router->apply(makeTestPlan({focusable}, 6));
  EXPECT_EQ(timeline.records("surface.rehosted").size(), 2u);
  finishFades();
}

TEST_F(TovixSurfaceHostRouterTest, HitTestPrefersTheSurfaceShownLastAcrossHosts) {
  auto router = makeRouter();
  const auto older = TestItem{.surfaceId = "older",
                              .frame = {0, 0, 100, 100},
                              .hostClass = Class::detached,
                              .pointer = Pointer::interactive,
                              .sequence = 5}
                         .build();
  const auto newer = TestItem{.surfaceId = "newer",
                              .frame = {50, 50, 100, 100},
                              .hostClass = Class::space,
                              .pointer = Pointer::interactive,
                              .sequence = 6}
                         .build();
  space->mounted = true;
  router->apply(makeTestPlan({older, newer}));
  EXPECT_EQ(router->identity({75, 75}), newer.mount->identity);
  EXPECT_EQ(router->identity({25, 25}), older.mount->identity);
  EXPECT_EQ(router->identity({500, 500}), std::nullopt);

  auto olderNow = older;
  olderNow.sequence = 9;
  router->apply(makeTestPlan({olderNow, newer}, 2));
  EXPECT_EQ(router->identity({75, 75}), older.mount->identity);
  finishFades();
}

TEST_F(TovixSurfaceHostRouterTest, LooksAgainForMissingSpaceSurfacesUntilTheyAreMounted) {
  auto router = makeRouter();
  const auto ring = TestItem{.surfaceId = "ring", .frame = {0, 0, 50, 40}, .hostClass = Class::space}.build();
  router->apply(makeTestPlan({ring}, 1));
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].pending, std::vector{ring.mount->identity});

  loop.runPending();
  loop.advance(0.025);
  EXPECT_EQ(recorded.size(), 1u);
  space->mounted = true;
  loop.advance(0.010);
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[1].generation, 1);
  EXPECT_EQ(recorded[1].physicalItems, 1u);
  EXPECT_TRUE(recorded[1].pending.empty());
  EXPECT_FALSE(recorded[1].emitsPlanEvent);
  loop.advance(1);
  EXPECT_EQ(recorded.size(), 2u);
}

TEST_F(TovixSurfaceHostRouterTest, WithoutASpaceHostTheLookGivesUpAfterTwentyAttempts) {
  auto router = makeRouter(false);
  const auto ring = TestItem{.surfaceId = "ring", .frame = {0, 0, 50, 40}, .hostClass = Class::space}.build();
  router->apply(makeTestPlan({ring}, 1));
  EXPECT_TRUE(router->hostByIdentity().empty());
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].pending.size(), 1u);

  loop.runPending();
  loop.advance(0.185);
  EXPECT_EQ(recorded.size(), 1u);
  loop.advance(0.010);
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_TRUE(recorded[1].pending.empty());
  EXPECT_FALSE(recorded[1].emitsPlanEvent);
  loop.advance(1);
  EXPECT_EQ(recorded.size(), 2u);
}

TEST_F(TovixSurfaceHostRouterTest, ANewerPlanOrTheRoutersEndStopsTheLook) {
  auto router = makeRouter();
  const auto ring = TestItem{.surfaceId = "ring", .frame = {0, 0, 50, 40}, .hostClass = Class::space}.build();
  router->apply(makeTestPlan({ring}, 1));
  loop.runPending();
  router->apply(makeTestPlan({}, 2));
  space->mounted = true;
  loop.advance(1);
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[1].generation, 2);

  space->mounted = false;
  router->apply(makeTestPlan({ring}, 3));
  ASSERT_EQ(recorded.size(), 3u);
  router.reset();
  loop.runPending();
  loop.advance(1);
  EXPECT_EQ(recorded.size(), 3u);
}

}  // namespace
}  // namespace tovix::apps
