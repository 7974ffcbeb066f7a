#include "apps/model/app_runtime_context.h"

#include <gtest/gtest.h>

#include "agents/agent_event.h"
#include "platform/json_reader.h"

namespace tovix::apps {
namespace {

using nlohmann::json;

TEST(AppRuntimeContextTest, NoopSettingsAnswerNeutralValuesForAnyName) {
  const auto& settings = SettingsContext::noop();
  EXPECT_TRUE(settings.schema.empty());
  EXPECT_FALSE(settings.boolValue("anything"));
  EXPECT_EQ(settings.number("anything"), 0.0);
  EXPECT_EQ(settings.string("anything"), "");
  settings.setString("anything", "x");
  EXPECT_EQ(settings.string("anything"), "");
}

TEST(AppRuntimeContextTest, NoopAgentContextDoesNothingAndAnswersFalse) {
  const auto& agent = AgentContext::noop();
  const auto event =
      agents::AgentEvent::fromJson(json{{"hook_event_name", "Stop"}, {"session_id", "s"}}, platform::ManualClock());
  EXPECT_FALSE(agent.lifecycle.handle(event));
  EXPECT_FALSE(agent.lifecycle.handleInput(agents::AgentLifecycleInput{}));
  EXPECT_FALSE(agent.permissions.hasActivePermissionRequest("s"));
  EXPECT_TRUE(agent.sessions.currentActivity().empty());
  agent.tokens.record(event);
  agent.permissions.cleanupStale();
}

TEST(AppRuntimeContextTest, RecordingSessionsContextObservesNothingWithFreshIds) {
  int recorded = 0;
  const auto sessions = AgentSessionsContext::recording([&](const agents::AgentSessionEvent&) { ++recorded; });
  sessions.record(agents::AgentSessionEvent{});
  bool called = false;
  const auto first = sessions.observeActivity([&](const auto&) { called = true; });
  const auto second = sessions.observeActivity([&](const auto&) { called = true; });
  sessions.stopObservingActivity(first);
  EXPECT_EQ(recorded, 1);
  EXPECT_NE(first, second);
  EXPECT_FALSE(called);
  EXPECT_TRUE(sessions.currentActivity().empty());
}

TEST(AppRuntimeContextTest, BehaviorScopesAreEqualOnlyForTheSameKindAndSession) {
  EXPECT_EQ(MascotBehaviorScope::app(), MascotBehaviorScope::app());
  EXPECT_EQ(MascotBehaviorScope::session("a"), MascotBehaviorScope::session("a"));
  EXPECT_NE(MascotBehaviorScope::session("a"), MascotBehaviorScope::session("b"));
  EXPECT_NE(MascotBehaviorScope::session(""), MascotBehaviorScope::app());
}

TEST(AppRuntimeContextTest, HapticsKeepTheCooldownPerKeyAndAlwaysAnswerTrue) {
  platform::ManualClock clock;
  std::vector<control::HapticFeedbackStyle> played;
  const control::HapticFeedbackChannel channel(std::make_shared<control::HapticFeedbackArbiter>(),
                                               [&](control::HapticFeedbackStyle style) { played.push_back(style); });
  const auto haptics = HapticsContext::through(channel, clock, "water");
  using enum control::HapticFeedbackStyle;
  EXPECT_TRUE(haptics.play(align, std::nullopt));
  EXPECT_TRUE(haptics.play(align, std::nullopt));                 // "water:align" within its cooldown
  EXPECT_TRUE(haptics.play(adjust, std::nullopt));                // another style is another key
  EXPECT_TRUE(haptics.play(align, std::string("water:adjust")));  // the given key is the one limited
  clock.advance(control::HapticFeedbackArbiter::kDefaultCooldown);
  EXPECT_TRUE(haptics.play(align, std::nullopt));
  EXPECT_EQ(played, (std::vector<control::HapticFeedbackStyle>{align, adjust, align}));
}

}  // namespace
}  // namespace tovix::apps
