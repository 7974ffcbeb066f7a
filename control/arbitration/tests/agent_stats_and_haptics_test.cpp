#include <gtest/gtest.h>

#include <vector>

#include "control/arbitration/agent_stats_display_arbiter.h"
#include "control/arbitration/haptic_feedback_arbiter.h"
#include "control/arbitration/haptic_feedback_channel.h"
#include "platform/clock.h"
#include "platform/defaults.h"
#include "platform/testing/temp_folder.h"

namespace tovix::control {
namespace {

AgentStatsDisplayState published(std::int64_t openRequests, std::set<std::string> sources, bool isVisible) {
  AgentStatsDisplayState state;
  state.stats.activeInteractionCount = openRequests;
  state.stats.activeAccountColorNames = {"orange", "blue"};
  state.sourceAppIds = std::move(sources);
  state.isVisible = isVisible;
  return state;
}

TEST(AgentStatsDisplayArbiterTest, VisibilityFollowsAttention) {
  struct Case {
    const char* name;
    AgentStatsDisplayState input;
    ResolvedAppAttention attention;
    bool visible;
  };
  const Case cases[] = {
      {"unowned", published(1, {"claude-code"}, true), ResolvedAppAttention::unowned(), true},
      {"published hidden, unowned", published(1, {"claude-code"}, false), ResolvedAppAttention::unowned(), true},
      {"another app focused", published(1, {"claude-code"}, true),
       {"work-with-me", AppAttentionMode::focused, 50, std::nullopt}, false},
      {"another app exclusive", published(1, {"claude-code"}, true),
       {"work-with-me", AppAttentionMode::exclusive, 50, std::nullopt}, false},
      {"a source app focused", published(1, {"codex", "claude-code"}, true),
       {"claude-code", AppAttentionMode::focused, 50, std::nullopt}, true},
      {"another app in background", published(1, {"claude-code"}, true),
       {"work-with-me", AppAttentionMode::background, 50, std::nullopt}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto shown = AgentStatsDisplayArbiter::resolve(c.input, c.attention);
    EXPECT_EQ(shown.isVisible, c.visible);
    EXPECT_EQ(shown.stats, c.input.stats);
    EXPECT_EQ(shown.sourceAppIds, c.input.sourceAppIds);
  }
}

TEST(AgentStatsDisplayArbiterTest, NothingCountedGivesTheEmptyState) {
  const auto shown = AgentStatsDisplayArbiter::resolve(published(0, {"claude-code"}, true),
                                                       ResolvedAppAttention::unowned());
  EXPECT_EQ(shown, AgentStatsDisplayState::empty());
}

TEST(HapticFeedbackArbiterTest, LimitsEachKeyToOnePlayPerCooldown) {
  platform::ManualClock clock;
  HapticFeedbackArbiter arbiter;
  std::vector<bool> played;
  for (int i = 0; i < 5; ++i) {
    played.push_back(arbiter.shouldPlay({"tovix-core:confirm"}, clock.now()));
    if (i == 1) {
      EXPECT_TRUE(arbiter.shouldPlay({"tovix-core:align"}, clock.now())) << "another key is limited apart";
    }
    clock.advance(0.1);
  }
  EXPECT_EQ(played, (std::vector<bool>{true, false, true, false, true}));

  const auto last = clock.now();
  EXPECT_TRUE(arbiter.shouldPlay({"k"}, last));
  EXPECT_FALSE(arbiter.shouldPlay({"k"}, last - 1)) << "a time before the last play is too soon";
  EXPECT_TRUE(arbiter.shouldPlay({"k"}, last + 0.25)) << "at or past the cooldown plays";
}

TEST(HapticFeedbackArbiterTest, SwitchedOffRefusesWithoutRecording) {
  platform::ManualClock clock;
  platform::testing::TempFolder folder;
  platform::Defaults defaults(folder / "com.tovix.desktop.json", clock);
  HapticFeedbackArbiter arbiter(HapticFeedbackArbiter::enabledSetting(defaults));

  defaults.set(HapticFeedbackArbiter::kEnabledSettingKey, false);
  EXPECT_FALSE(arbiter.shouldPlay({"k"}, clock.now()));
  defaults.set(HapticFeedbackArbiter::kEnabledSettingKey, true);
  EXPECT_TRUE(arbiter.shouldPlay({"k"}, clock.now())) << "the refused request left no play behind";
  clock.advance(1);
  defaults.set(HapticFeedbackArbiter::kEnabledSettingKey, "no");
  EXPECT_TRUE(arbiter.shouldPlay({"k"}, clock.now())) << "a value that is not a Boolean counts as on";
}

struct RecordingPlayer final : HapticPatternPlayer {
  void play(HapticFeedbackPattern pattern) override { patterns.push_back(pattern); }
  std::vector<HapticFeedbackPattern> patterns;
};

TEST(HapticFeedbackChannelTest, PlaysEachStyleAsItsPattern) {
  auto player = std::make_shared<RecordingPlayer>();
  HapticFeedbackChannel channel(nullptr, HapticFeedbackChannel::playingOn(player));
  for (auto style : {HapticFeedbackStyle::confirm, HapticFeedbackStyle::align, HapticFeedbackStyle::adjust}) {
    channel.perform()(style);
  }
  EXPECT_EQ(player->patterns, (std::vector{HapticFeedbackPattern::alignment, HapticFeedbackPattern::alignment,
                                           HapticFeedbackPattern::levelChange}));
  EXPECT_EQ(caseName(HapticFeedbackStyle::adjust), "adjust");
}

TEST(HapticFeedbackChannelTest, DefaultsToAFreshArbiterAndThePlayerThatDoesNothing) {
  HapticFeedbackChannel channel;
  EXPECT_EQ(channel.arbiter().cooldown(), HapticFeedbackArbiter::kDefaultCooldown);
  ASSERT_TRUE(channel.perform());
  EXPECT_NO_FATAL_FAILURE(channel.perform()(HapticFeedbackStyle::confirm));

  auto shared = std::make_shared<HapticFeedbackArbiter>();
  HapticFeedbackChannel given(shared);
  EXPECT_EQ(&given.arbiter(), shared.get());
}

}  // namespace
}  // namespace tovix::control
