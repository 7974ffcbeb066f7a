#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/model/app_runtime_control_decision_channel.h"
#include "apps/model/app_runtime_control_state_control.h"
#include "apps/model/app_runtime_display_control.h"
#include "apps/model/tests/recording_toast_backend.h"
#include "platform/json_text.h"
#include "platform/manual_loop.h"

namespace tovix::apps {
namespace {

using testing::RecordingToastBackend;

mascot::MascotRequestedInput celebrate(std::string id) {
  return {.id = std::move(id),
          .source = "claude-code-hooks",
          .target = mascot::MascotInputTarget::behavior(mascot::MascotBehaviorFamily::celebrate)};
}

class ControlDecisionChannelTest : public ::testing::Test {
 protected:
  AppRuntimeControlDecisionChannel channel() {
    MascotContext mascot;
    mascot.transactMascotInputs = [this](const auto& edit) {
      mascot::MascotInputTransaction transaction(transactionSource, 0);
      edit(transaction);
      transactions.push_back(transaction);
    };
    mascot.place = [this](mascot::MascotPlacementPreference preference, bool animated) {
      placements.push_back({preference, animated});
      return std::optional<std::string>("placement");
    };
    return AppRuntimeControlDecisionChannel({notificationChannel, interactionChannel}, mascot);
  }

  platform::ManualLoop loop;
  std::shared_ptr<RecordingToastBackend> backend = std::make_shared<RecordingToastBackend>();
  control::NotificationChannel notificationChannel{backend, loop.clock()};
  control::InteractionChannel interactionChannel{{}, loop};
  std::optional<std::string> transactionSource = "claude-code";
  std::vector<mascot::MascotInputTransaction> transactions;
  std::vector<agents::ControlDecision::Placement> placements;
};

TEST_F(ControlDecisionChannelTest, ToastCarriesTheAccountBadgeOnlyWhenThereIsOne) {
  agents::AgentLifecycleToast toast{
      .source = "claude-code-hooks", .title = "api", .body = "Task completed", .sessionId = "s1", .duration = 8};
  EXPECT_EQ(channel().deliver({.toast = toast}), (ControlDeliveryResult{true, false, false}));
  toast.accountBadge = agents::ClaudeAccountRegistry::Badge{"Work", "shu"};
  channel().deliver({.toast = toast});

  ASSERT_EQ(backend->deliveries.size(), 2u);
  const auto& plain = backend->deliveries[0];
  EXPECT_EQ(plain.message.payloadType, "toast");  // the channel's default payload
  EXPECT_EQ(plain.message.sourceId, "claude-code-hooks");
  EXPECT_EQ(plain.message.body, "Task completed");
  EXPECT_EQ(plain.sessionId, "s1");
  EXPECT_EQ(plain.duration, 8);
  EXPECT_EQ(plain.dedupeKey, std::nullopt);
  EXPECT_EQ(plain.lifecycleIdentity, std::nullopt);
  const auto& badged = backend->deliveries[1];
  EXPECT_EQ(badged.message.payloadType, "agent.account-badge");
  EXPECT_EQ(platform::parseJson(*badged.message.payload), (nlohmann::json{{"label", "Work"}, {"colorName", "shu"}}));
  EXPECT_TRUE(transactions.empty());
}

TEST_F(ControlDecisionChannelTest, RequestsAndWithdrawalsGoInOneTransactionUnderTheTransactionsSource) {
  const auto result = channel().deliver({.mascotInputs = {celebrate("a"), celebrate("b")},
                                         .clearInputIds = {"old1", "old2"},
                                         .placements = {{mascot::MascotPlacementPreference::topLeft, true},
                                                        {mascot::MascotPlacementPreference::center, false}}});
  EXPECT_EQ(result, (ControlDeliveryResult{false, true, true}));
  ASSERT_EQ(transactions.size(), 1u);
  EXPECT_EQ(transactions[0].clearIds, (std::vector<std::string>{"old1", "old2"}));
  ASSERT_EQ(transactions[0].requestedInputs.size(), 2u);
  for (const auto& input : transactions[0].requestedInputs) {
    EXPECT_EQ(input.source, "claude-code");
    EXPECT_EQ(input.appId, "claude-code");
  }
  EXPECT_EQ(transactions[0].requestedInputs[1].id, "b");
  EXPECT_EQ(placements,
            (std::vector<agents::ControlDecision::Placement>{{mascot::MascotPlacementPreference::topLeft, true},
                                                             {mascot::MascotPlacementPreference::center, false}}));
}

TEST_F(ControlDecisionChannelTest, WithdrawalsAloneStillMakeATransactionAndNothingMakesNone) {
  transactionSource = std::nullopt;
  EXPECT_EQ(channel().deliver({.mascotInputs = {celebrate("a")}}), (ControlDeliveryResult{false, true, false}));
  EXPECT_EQ(transactions.at(0).requestedInputs.at(0).source, "claude-code-hooks");  // no source to set
  EXPECT_EQ(channel().deliver({.clearInputIds = {"x"}}), (ControlDeliveryResult{false, true, false}));
  EXPECT_EQ(transactions.size(), 2u);
  EXPECT_EQ(channel().deliver({}), (ControlDeliveryResult{false, false, false}));
  EXPECT_EQ(transactions.size(), 2u);
  EXPECT_TRUE(backend->deliveries.empty());
  EXPECT_TRUE(placements.empty());
}

TEST(AppRuntimeControlStateControlTest, SetsAndClearsTheAppsAttentionDatedNow) {
  platform::ManualClock clock(500);
  control::AppControlStateChannel channel;
  const AppRuntimeControlStateControl control(channel, clock);
  const auto water = control.context("water");
  water.setAttention(control::AppAttentionMode::focused, 40, "drink");
  clock.advance(5);
  control.context("flow").setAttention(control::AppAttentionMode::exclusive, 10, std::nullopt);
  EXPECT_EQ(channel.statesByAppId().at("water"),
            (control::AppControlState{"water", control::AppAttentionMode::focused, 40, "drink", 500}));
  EXPECT_EQ(channel.statesByAppId().at("flow").updatedAt, 505);
  water.clearAttention();
  EXPECT_FALSE(channel.statesByAppId().contains("water"));
  EXPECT_TRUE(channel.statesByAppId().contains("flow"));
}

TEST(AppRuntimeDisplayControlTest, PublishesStampedWithTheCurrentProjectionAndClampedProgress) {
  platform::ManualLoop loop;
  control::AppControlStateChannel attention;
  const auto surface = control::ControlAppDisplaySurface::create(
      attention, loop.clock(), control::ControlAppDisplaySurface::expiryTasksOn(loop));
  std::optional<TovixSurfaceLifecycleIdentity> projection;
  const AppRuntimeDisplayControl control(surface, [&] { return projection; });
  const auto display = control.context("water");

  const TovixSurfaceLifecycleIdentity earlier{TovixSurfaceIdentity::slot("water", "card"), "p0"};
  display.publish({.title = "Water", .progress = 1.5, .updatedAt = loop.clock().now(), .lifecycleIdentity = earlier});
  auto item = surface->displayState().activeItem;
  ASSERT_TRUE(item);
  EXPECT_EQ(item->appId, "water");
  EXPECT_EQ(item->progress, 1.0);
  EXPECT_EQ(item->lifecycleIdentity, std::nullopt);

  projection = TovixSurfaceLifecycleIdentity{TovixSurfaceIdentity::slot("water", "tovix.status"), "p1"};
  display.publish({.title = "Water", .updatedAt = loop.clock().now()});
  EXPECT_EQ(surface->displayState().activeItem->lifecycleIdentity, projection);

  display.clear();
  EXPECT_EQ(surface->displayState().activeItem, std::nullopt);
}

}  // namespace
}  // namespace tovix::apps
