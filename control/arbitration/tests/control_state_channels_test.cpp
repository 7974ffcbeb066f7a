#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/arbitration/agent_stats_display_channel.h"
#include "control/arbitration/app_control_state_channel.h"
#include "diagnostics/testing/recording_timeline.h"

namespace tovix::control {
namespace {

struct AppControlStateChannelTest : ::testing::Test {
  diagnostics::testing::RecordingTimeline timeline;
  AppControlStateChannel channel;
  std::vector<std::string> calls;

  void SetUp() override {
    channel.onStateChanged = [this] { calls.push_back("callback r" + std::to_string(channel.revision())); };
    observation = channel.observe([this] { calls.push_back("observer"); });
  }

  std::vector<nlohmann::json> events() { return timeline.records("control.app_state.changed"); }

  platform::ScopedConnection observation;
};

TEST_F(AppControlStateChannelTest, EverySetIsAChangeEvenWithAnEqualState) {
  const AppControlState state{"work-with-me", AppAttentionMode::focused, 80.5, "work_session", 10};
  channel.set(state);
  channel.set(state);

  EXPECT_EQ(channel.statesByAppId().size(), 1u);
  EXPECT_EQ(channel.statesByAppId().at("work-with-me"), state);
  EXPECT_EQ(channel.revision(), 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"callback r1", "observer", "callback r2", "observer"}));

  const auto written = events();
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[1]["source"], "app-control-state");
  EXPECT_EQ(written[1]["level"], "detail");
  EXPECT_EQ(written[1]["outcome"], "success");
  EXPECT_EQ(written[1]["reason"], "work_session");
  EXPECT_EQ(written[1]["app_id"], "work-with-me");
  EXPECT_EQ(written[1]["details"], (nlohmann::json{{"mutation", "set"},
                                                   {"attention_mode", "focused"},
                                                   {"attention_priority", 80.5},
                                                   {"revision", 2}}));
}

TEST_F(AppControlStateChannelTest, AStateWithoutReasonIsLoggedWithoutReason) {
  channel.set({"timer", AppAttentionMode::exclusive, 100, std::nullopt, 1});
  const auto written = events();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_FALSE(written[0].contains("reason"));
  EXPECT_EQ(written[0]["details"]["attention_mode"], "exclusive");
}

TEST_F(AppControlStateChannelTest, ClearingCountsOnlyRealRemovals) {
  channel.clear("nobody");
  channel.clearAll();
  EXPECT_EQ(channel.revision(), 0);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(events().empty());

  for (const char* app : {"a", "b", "c"}) channel.set({app, AppAttentionMode::focused, 1, std::nullopt, 1});
  channel.clear("a");
  channel.clear("a");
  EXPECT_EQ(channel.revision(), 4);
  channel.clearAll();
  EXPECT_EQ(channel.revision(), 5);
  EXPECT_TRUE(channel.statesByAppId().empty());

  const auto written = events();
  ASSERT_EQ(written.size(), 5u);
  EXPECT_EQ(written[3]["reason"], "clear");
  EXPECT_EQ(written[3]["app_id"], "a");
  EXPECT_EQ(written[3]["details"], (nlohmann::json{{"revision", 4}}));
  EXPECT_EQ(written[4]["reason"], "clear_all");
  EXPECT_FALSE(written[4].contains("app_id"));
  EXPECT_EQ(written[4]["details"], (nlohmann::json{{"revision", 5}}));
}

TEST(AgentStatsDisplayChannelTest, CountsOnlyPublishedChanges) {
  AgentStatsDisplayChannel channel;
  int observed = 0;
  platform::ScopedConnection observation = channel.observe([&] { ++observed; });

  AgentStatsDisplayState state;
  state.stats.activeSessionCount = 2;
  state.stats.activeAccountColorNames = {"orange", "blue"};
  state.sourceAppIds = {"claude-code"};
  state.isVisible = true;

  channel.publish(AgentStatsDisplayState::empty());
  EXPECT_EQ(channel.revision(), 0);
  channel.publish(state);
  channel.publish(state);
  EXPECT_EQ(channel.revision(), 1);

  auto reordered = state;
  reordered.stats.activeAccountColorNames = {"blue", "orange"};
  channel.publish(reordered);
  EXPECT_EQ(channel.revision(), 2);
  EXPECT_EQ(channel.displayState(), reordered);
  EXPECT_EQ(observed, 2);
}

}  // namespace
}  // namespace tovix::control
