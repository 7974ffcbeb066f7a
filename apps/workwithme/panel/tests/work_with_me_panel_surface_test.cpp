#include "apps/workwithme/panel/work_with_me_panel_surface.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "apps/workwithme/panel/tests/panel_probe.h"
#include "apps/workwithme/panel/work_with_me_panel_clock.h"
#include "apps/workwithme/work_flow_json.h"
#include "apps/workwithme/work_with_me_panel_surface_props.h"
#include "platform/clock.h"

namespace tovix::apps::panel {
namespace {

using Map = agents::AnyCodable::Map;
using Phase = WorkWithMePanelState::Phase;
using testing::PanelProbe;

class WorkWithMePanelSurfaceTest : public ::testing::Test {
 protected:
  WorkWithMePanelSurfaceTest() { WorkWithMePanelSurface::registerIn(registry); }

  std::unique_ptr<TovixNativeSurfaceInstance> build(const Map& props) {
    const auto* factory = registry.factory("tovix.work-with-me");
    if (!factory) return nullptr;
    TovixNativeSurfaceContext context{"work-with-me", "panel", "instance-1", [] {},
                                 [this](const std::string& action, std::optional<agents::AnyCodable> payload) {
                                   sent.emplace_back(action, std::move(payload));
                                 }};
    return (*factory)(context, props);
  }
  ui::LayoutTree lay(const TovixNativeSurfaceInstance& surface) {
    ui::Environment environment;
    environment.set(workWithMePanelClock, static_cast<const platform::Clock*>(&clock));
    return probe.lay(surface.view(), environment);
  }
  bool shows(const TovixNativeSurfaceInstance& surface, const std::string& text) {
    return lay(surface).find(ui::query::text(text)) != nullptr;
  }
  bool tap(const TovixNativeSurfaceInstance& surface, const std::string& label) {
    const ui::LayoutTree tree = lay(surface);
    const ui::LayoutNode* button = tree.find(ui::query::button(label));
    return button && button->tap();
  }
  static Map propsOf(nlohmann::json state) { return {{"state", agents::AnyCodable::fromJson(std::move(state))}}; }

  WorkWithMePanelState runningState() const {
    WorkWithMePanelState state;
    state.phase = Phase::running;
    state.mascotName = "Biscuit";
    state.activities = {{WorkActivity::code, "Code", true}};
    state.running = WorkWithMePanelState::Running{
        "Biscuit is coding with you",     "Step 1 of 2", "Next: rest", clock.now(), clock.now() + 1500,
        WorkWithMePanelState::Tone::work, std::nullopt};
    return state;
  }

  TovixNativeSurfaceRegistry registry;
  platform::ManualClock clock{800'000'000};
  PanelProbe probe;
  std::vector<std::pair<std::string, std::optional<agents::AnyCodable>>> sent;
};

TEST_F(WorkWithMePanelSurfaceTest, UnreadablePropsGiveThePanelWithoutState) {
  const nlohmann::json noActivities = {{"phase", "setup"}, {"mascotName", "Biscuit"}};
  for (const Map& props : {Map{}, propsOf(noActivities), propsOf({{"phase", "paused"}})}) {
    const auto surface = build(props);
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(shows(*surface, "Work with your mascot"));
  }
  const auto running =
      build(propsOf({{"phase", "running"}, {"mascotName", "Biscuit"}, {"activities", nlohmann::json::array()}}));
  EXPECT_TRUE(shows(*running, "Work with Biscuit")) << "the running page without a step is its header";
  EXPECT_FALSE(running->redrawsEverySecond());
}

TEST_F(WorkWithMePanelSurfaceTest, ShowsTheAppsStateAndRebuildsOnEveryUpdate) {
  const auto surface = build(workWithMePanelProps(runningState()));
  EXPECT_TRUE(shows(*surface, "Biscuit is coding with you"));
  EXPECT_TRUE(shows(*surface, "25:00"));
  EXPECT_TRUE(surface->redrawsEverySecond());

  WorkWithMePanelState finished = runningState();
  finished.phase = Phase::finished;
  finished.running.reset();
  finished.summary = "Done. 25 min with Biscuit.";
  surface->update(workWithMePanelProps(finished));
  EXPECT_TRUE(shows(*surface, "Done. 25 min with Biscuit."));
  EXPECT_FALSE(surface->redrawsEverySecond());

  surface->update(Map{});
  EXPECT_TRUE(shows(*surface, "Work with your mascot"));
}

TEST_F(WorkWithMePanelSurfaceTest, SendsThePanelsActionsThroughTheContext) {
  const auto surface = build(workWithMePanelProps(runningState()));
  ASSERT_TRUE(tap(*surface, "Stop"));
  WorkWithMePanelState setup = runningState();
  setup.phase = Phase::setup;
  setup.lastFlow = WorkFlow::writing();
  surface->update(workWithMePanelProps(setup));
  ASSERT_TRUE(tap(*surface, "Start"));

  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].first, "stop");
  EXPECT_FALSE(sent[0].second);
  EXPECT_EQ(sent[1].first, "start");
  ASSERT_TRUE(sent[1].second);
  EXPECT_EQ(sent[1].second->decoded<WorkFlow>(), WorkFlow::defaultFlow().clamped())
      << "the choices are seeded once, from the props the surface was created with";
}

TEST_F(WorkWithMePanelSurfaceTest, ALaterRegistrationReplacesTheFactory) {
  TovixNativeSurfaceRegistry other;
  int placeholderBuilds = 0;
  other.add("tovix.work-with-me", [&](const TovixNativeSurfaceContext&, const Map&) {
    ++placeholderBuilds;
    return nullptr;
  });
  WorkWithMePanelSurface::registerIn(other);
  const auto* factory = other.factory("tovix.work-with-me");
  ASSERT_NE(factory, nullptr);
  EXPECT_NE((*factory)({}, {}), nullptr);
  EXPECT_EQ(placeholderBuilds, 0);
  EXPECT_EQ(other.viewIds(), std::set<std::string>{"tovix.work-with-me"});
  EXPECT_EQ(other.factory("tovix.reminder-prompt"), nullptr);
}

}  // namespace
}  // namespace tovix::apps::panel
