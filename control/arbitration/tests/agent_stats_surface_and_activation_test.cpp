#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/arbitration/agent_stats_surface.h"
#include "control/arbitration/app_activation_router.h"
#include "diagnostics/testing/recording_timeline.h"

namespace tovix::control {
namespace {

using apps::AppMenuActivation;
using overlay::AppMenuItem;

AgentStatsDisplayState stats(std::int64_t sessions, std::vector<std::string> colours, std::set<std::string> sources,
                             bool isVisible) {
  AgentStatsDisplayState state;
  state.stats.activeSessionCount = sessions;
  state.stats.activeAccountColorNames = std::move(colours);
  state.sourceAppIds = std::move(sources);
  state.isVisible = isVisible;
  return state;
}

TEST(AgentStatsSurfaceTest, PillShowsWhenCountedAndNoOtherAppHoldsAttention) {
  diagnostics::testing::RecordingTimeline timeline;
  platform::ManualClock clock;
  AgentStatsDisplayChannel channel;
  AppControlStateChannel apps;
  const AgentStatsSurface surface(channel, apps, clock);
  const auto claim = [&](const std::string& appId) {
    apps.clearAll();
    apps.set({.appId = appId, .attentionMode = AppAttentionMode::focused, .attentionPriority = 50});
  };

  channel.publish(stats(0, {}, {"claude-code"}, true));
  EXPECT_EQ(surface.displayState(), AgentStatsDisplayState::empty());

  channel.publish(stats(1, {"orange"}, {"claude-code"}, false));
  EXPECT_TRUE(surface.displayState().isVisible);
  claim("codex");
  EXPECT_FALSE(surface.displayState().isVisible);
  EXPECT_EQ(surface.displayState().stats.activeAccountColorNames, std::vector<std::string>{"orange"});
  claim("claude-code");
  EXPECT_TRUE(surface.displayState().isVisible);
  EXPECT_EQ(timeline.records("control.arbitration.resolved").size(), 5u);
}

TEST(AgentStatsSurfaceTest, ColourOrderMattersAndSourceOrderDoesNot) {
  EXPECT_NE(stats(1, {"orange", "blue"}, {}, true), stats(1, {"blue", "orange"}, {}, true));
  std::set<std::string> forward;
  forward.insert("codex");
  forward.insert("claude-code");
  std::set<std::string> backward;
  backward.insert("claude-code");
  backward.insert("codex");
  EXPECT_EQ(stats(1, {}, forward, true), stats(1, {}, backward, true));
}

TEST(AppActivationRouterTest, EachEntryCallsAtMostOneCallback) {
  const struct {
    const char* name;
    AppMenuItem item;
    bool paused;
    std::vector<std::string> calls;
  } cases[] = {
      {"open running", {AppMenuItem::App{"water", AppMenuActivation::open}}, false, {"isPaused water", "open water"}},
      {"open paused", {AppMenuItem::App{"water", AppMenuActivation::open}}, true, {"isPaused water"}},
      {"toggle running", {AppMenuItem::App{"water", AppMenuActivation::toggle}}, false,
       {"isPaused water", "pause water"}},
      {"toggle paused", {AppMenuItem::App{"water", AppMenuActivation::toggle}}, true,
       {"isPaused water", "resume water"}},
      {"app settings", {AppMenuItem::App{"water", AppMenuActivation::settings}}, false, {"settings water"}},
      {"no activation", {AppMenuItem::App{"water", AppMenuActivation::none}}, false, {}},
      {"update", {AppMenuItem::UpdateApp{"2.0"}}, false, {"update"}},
      {"sessions", {AppMenuItem::Sessions{}}, false, {"sessions"}},
      {"change mascot", {AppMenuItem::ChangeMascot{}}, false, {"mascots"}},
      {"settings", {AppMenuItem::Settings{}}, false, {"settings -"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> calls;
    const auto record = [&](std::string what) { return [&calls, what] { calls.push_back(what); }; };
    const AppActivationRouter router({
        .isPaused = [&](const std::string& id) { calls.push_back("isPaused " + id); return c.paused; },
        .resumeApp = [&](const std::string& id) { calls.push_back("resume " + id); },
        .pauseApp = [&](const std::string& id) { calls.push_back("pause " + id); },
        .openApp = [&](const std::string& id) { calls.push_back("open " + id); },
        .openSessions = record("sessions"),
        .openChangeMascot = record("mascots"),
        .openSettings = [&](const std::optional<std::string>& id) { calls.push_back("settings " + id.value_or("-")); },
        .openAppUpdate = record("update"),
    });
    router.activate(c.item);
    EXPECT_EQ(calls, c.calls);
  }
}

}  // namespace
}  // namespace tovix::control
