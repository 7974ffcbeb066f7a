#include "control/arbitration/control_arbiter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "diagnostics/testing/recording_timeline.h"

namespace tovix::control {
namespace {

using Json = nlohmann::json;

AppControlState claim(std::string app, AppAttentionMode mode, double priority, platform::Date updatedAt = 100) {
  const std::string reason =
      std::isnan(priority) ? "reason-nan" : "reason-" + std::to_string(static_cast<int>(priority));
  return {std::move(app), mode, priority, reason, updatedAt};
}

NotificationMessage notification(std::string sourceId) {
  NotificationMessage message;
  message.id = platform::Uuid::random();
  message.sourceId = std::move(sourceId);
  return message;
}

ActiveInteractionDisplay requestCard(std::string sourceId) {
  ActiveInteractionDisplay card;
  card.notification = notification(std::move(sourceId));
  card.id = card.notification.id;
  return card;
}

ControlToastEntry toast(std::string sourceId) {
  ControlToastEntry entry;
  entry.notification = notification(std::move(sourceId));
  return entry;
}

AskInteractionDisplay askCard(std::string sourceId) {
  AskInteractionDisplay card;
  card.id = platform::Uuid::random();
  card.notification = notification(std::move(sourceId));
  return card;
}

AppDisplayItem displayItem(std::string appId, std::optional<platform::Date> expiresAt = std::nullopt) {
  AppDisplayItem item;
  item.appId = std::move(appId);
  item.title = "Status";
  item.priority = 50;
  item.expiresAt = expiresAt;
  return item;
}

template <class Item>
std::vector<std::string> sourcesOf(const std::vector<Item>& items) {
  std::vector<std::string> sources;
  for (const auto& item : items) {
    sources.push_back(item.notification.sourceId);
  }
  return sources;
}

TEST(ControlArbiterAttentionTest, ResolvesOneOwnerFromTheClaims) {
  using enum AppAttentionMode;
  struct Case {
    const char* name;
    std::vector<AppControlState> states;
    std::optional<std::string> owner;
  };
  const Case cases[] = {
      {"no claims", {}, std::nullopt},
      {"only background", {claim("a", background, 100), claim("b", background, 1)}, std::nullopt},
      {"exclusive beats a higher focused priority", {claim("a", focused, 90), claim("b", exclusive, 10)}, "b"},
      {"higher priority within a mode", {claim("a", focused, 10), claim("b", focused, 20)}, "b"},
      {"later update at equal priority", {claim("a", focused, 10, 200), claim("b", focused, 10, 100)}, "a"},
      {"smaller app id at the same instant", {claim("beta", focused, 10), claim("alpha", focused, 10)}, "alpha"},
      {"a priority that is not a number ranks last", {claim("a", focused, std::nan("")), claim("b", focused, 0)}, "b"},
      {"background never owns", {claim("a", background, 100), claim("b", focused, 0)}, "b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto attention = ControlArbiter::resolveAttention(c.states);
    EXPECT_EQ(attention.ownerAppId, c.owner);
    if (!c.owner) {
      EXPECT_EQ(attention, ResolvedAppAttention::unowned());
    }
  }

  const auto attention = ControlArbiter::resolveAttention({claim("a", focused, 90), claim("b", exclusive, 10)});
  EXPECT_EQ(attention, (ResolvedAppAttention{"b", exclusive, 10, "reason-10"}));
}

struct ControlArbiterTest : ::testing::Test {
  diagnostics::testing::RecordingTimeline timeline;

  Json onlyEvent() {
    const auto events = timeline.records("control.arbitration.resolved");
    EXPECT_EQ(events.size(), 1u);
    return events.empty() ? Json() : events.back();
  }
};

TEST_F(ControlArbiterTest, HoldsBackOtherAppsItemsWhileAnAppOwnsAttention) {
  ControlState state;
  state.appStates = {claim("a", AppAttentionMode::focused, 60)};
  state.toasts = {toast("a"), toast("b"), toast("a")};
  state.activeInteractions = {requestCard("b"), requestCard("a")};
  state.askInteractions = {askCard("b")};

  const auto result = ControlArbiter::resolve(state, 0);

  EXPECT_EQ(result.attention.ownerAppId, "a");
  EXPECT_EQ(sourcesOf(result.visibleToasts), (std::vector<std::string>{"a", "a"}));
  EXPECT_EQ(result.visibleToasts[1].notification.id, state.toasts[2].notification.id);
  EXPECT_EQ(sourcesOf(result.visibleActiveInteractions), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(result.visibleAskInteractions.empty());

  const auto event = onlyEvent();
  EXPECT_EQ(event["reason"], "reason-60");
  EXPECT_EQ(event["app_id"], "a");
  const auto& details = event["details"];
  EXPECT_EQ(details["attention_mode"], "focused");
  EXPECT_EQ(details["attention_priority"], 60.0);
  EXPECT_EQ(details["toast_sources"], Json({"a", "b", "a"}));
  EXPECT_EQ(details["visible_toast_sources"], Json({"a", "a"}));
  EXPECT_EQ(details["suppressed_toast_sources"], Json({"b"}));
  EXPECT_EQ(details["active_interaction_sources"], Json({"b", "a"}));
  EXPECT_EQ(details["visible_active_interaction_sources"], Json({"a"}));
  EXPECT_EQ(details["suppressed_active_interaction_sources"], Json({"b"}));
  EXPECT_EQ(details["ask_interaction_sources"], Json({"b"}));
  EXPECT_EQ(details["visible_ask_interaction_sources"], Json::array());
  EXPECT_EQ(details["suppressed_ask_interaction_sources"], Json({"b"}));
}

TEST_F(ControlArbiterTest, AnAgentsRequestWaitsBehindAnotherAppsFocus) {
  ControlState state;
  state.activeInteractions = {requestCard("claude-code")};
  state.appStates = {claim("work-with-me", AppAttentionMode::focused, 50)};
  EXPECT_TRUE(ControlArbiter::resolve(state, 0).visibleActiveInteractions.empty());

  state.appStates.clear();
  EXPECT_EQ(ControlArbiter::resolve(state, 0).visibleActiveInteractions.size(), 1u);
}

TEST_F(ControlArbiterTest, UnownedAttentionShowsEverythingWithoutALimit) {
  ControlState state;
  state.appStates = {claim("a", AppAttentionMode::background, 99)};
  for (int i = 0; i < 10; ++i) state.toasts.push_back(toast(i % 2 ? "a" : "b"));
  state.activeInteractions = {requestCard("codex")};
  state.askInteractions = {askCard("plugin")};
  state.appDisplayItems = {displayItem("timer", 5)};

  const auto result = ControlArbiter::resolve(state, 5);

  EXPECT_EQ(result.attention, ResolvedAppAttention::unowned());
  EXPECT_EQ(result.visibleToasts, state.toasts);
  EXPECT_EQ(result.visibleActiveInteractions.size(), 1u);
  EXPECT_EQ(result.visibleAskInteractions.size(), 1u);
  EXPECT_EQ(result.activeAppDisplay, std::nullopt) << "the only item expired at now";
  const auto details = onlyEvent()["details"];
  EXPECT_EQ(details["suppressed_toast_sources"], Json::array());
  EXPECT_EQ(details["app_display_sources"], Json({"timer"}));
  EXPECT_TRUE(details["active_app_display"].is_null());
}

TEST_F(ControlArbiterTest, DecidesTheAppDisplayAndStatsPillUnderTheSameAttention) {
  ControlState state;
  state.appStates = {claim("b", AppAttentionMode::exclusive, 70)};
  state.appDisplayItems = {displayItem("a"), displayItem("b")};
  state.agentStats.stats.activeInteractionCount = 1;
  state.agentStats.sourceAppIds = {"b", "a"};

  auto result = ControlArbiter::resolve(state, 0);
  ASSERT_TRUE(result.activeAppDisplay);
  EXPECT_EQ(result.activeAppDisplay->appId, "b");
  EXPECT_TRUE(result.agentStatsDisplay.isVisible);
  auto details = onlyEvent()["details"];
  EXPECT_EQ(details["active_app_display"], "b");
  EXPECT_EQ(details["agent_stats_visible"], true);
  EXPECT_EQ(details["agent_stats_sources"], Json({"a", "b"}));

  state.agentStats.sourceAppIds = {"a"};
  result = ControlArbiter::resolve(state, 0);
  EXPECT_FALSE(result.agentStatsDisplay.isVisible);
}

TEST_F(ControlArbiterTest, AnEmptySnapshotStillRecordsOneEvent) {
  const auto result = ControlArbiter::resolve(ControlState{}, 0);
  EXPECT_EQ(result.agentStatsDisplay, AgentStatsDisplayState::empty());

  const auto event = onlyEvent();
  EXPECT_EQ(event["source"], "control-arbiter");
  EXPECT_EQ(event["level"], "diagnostic");
  EXPECT_EQ(event["outcome"], "success");
  EXPECT_FALSE(event.contains("reason"));
  EXPECT_FALSE(event.contains("app_id"));
  const Json expected{
      {"attention_mode", "background"},
      {"attention_priority", 0.0},
      {"toast_sources", Json::array()},
      {"visible_toast_sources", Json::array()},
      {"suppressed_toast_sources", Json::array()},
      {"active_interaction_sources", Json::array()},
      {"visible_active_interaction_sources", Json::array()},
      {"suppressed_active_interaction_sources", Json::array()},
      {"ask_interaction_sources", Json::array()},
      {"visible_ask_interaction_sources", Json::array()},
      {"suppressed_ask_interaction_sources", Json::array()},
      {"app_display_sources", Json::array()},
      {"active_app_display", nullptr},
      {"agent_stats_visible", false},
      {"agent_stats_sources", Json::array()},
  };
  EXPECT_EQ(event["details"], expected);
}

}  // namespace
}  // namespace tovix::control
