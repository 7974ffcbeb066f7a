#include "control/notifications/notification_channel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "control/notifications/notification_payloads.h"

namespace tovix::control {
namespace {

using platform::Uuid;

// Records what the channel hands over.
class RecordingBackend final : public NotificationChannelBackend {
 public:
  void persistToastNotification(const ToastNotificationDelivery& delivery) override { deliveries.push_back(delivery); }
  void dismissToastNotification(const Uuid&) override {}
  void dismissToastNotificationsForSession(const std::string&) override {}

  std::vector<ToastNotificationDelivery> deliveries;
};

class NotificationChannelTest : public ::testing::Test {
 protected:
  ToastNotificationDelivery show(const NotificationChannel::ToastRequest& request) {
    const auto id = channel.showToast(request);
    EXPECT_EQ(backend->deliveries.size(), 1u);
    auto delivery = backend->deliveries.back();
    backend->deliveries.clear();
    EXPECT_EQ(delivery.message.id, id);
    return delivery;
  }

  platform::ManualClock clock{1000};
  std::shared_ptr<RecordingBackend> backend = std::make_shared<RecordingBackend>();
  NotificationChannel channel{backend, clock};
};

TEST_F(NotificationChannelTest, BuildsAReadResolvedToastRow) {
  const apps::TovixSurfaceLifecycleIdentity identity{apps::TovixSurfaceIdentity::slot("timer", "toast"), "p"};
  const auto delivery = show({.title = "Done",
                              .body = "All tests pass",
                              .category = NotificationCategory::taskCompleted,
                              .pluginId = "timer",
                              .sessionId = "s1",
                              .duration = 8,
                              .dedupeKey = "k",
                              .lifecycleIdentity = identity});
  const NotificationMessage expected{.id = delivery.message.id,
                                     .kind = NotificationKind::toast,
                                     .category = NotificationCategory::taskCompleted,
                                     .priority = NotificationPriority::normal,
                                     .source = agents::AgentSource::unknown,
                                     .sourceId = "timer",
                                     .title = "Done",
                                     .body = "All tests pass",
                                     .createdAt = 1000,
                                     .isRead = true,
                                     .readAt = 1000,
                                     .resolution = ResolutionOutcome::allowed,
                                     .resolvedAt = 1000,
                                     .isActive = false,
                                     .payloadType = "toast",
                                     .payload = R"({"body":"All tests pass","pluginId":"timer","title":"Done"})"};
  EXPECT_EQ(delivery.message, expected);
  EXPECT_FALSE(delivery.message.isPending(1000));
  EXPECT_EQ(delivery.sessionId, "s1");
  EXPECT_EQ(delivery.duration, 8);
  EXPECT_EQ(delivery.dedupeKey, "k");
  EXPECT_EQ(delivery.lifecycleIdentity, identity);
}

TEST_F(NotificationChannelTest, SourceIdIsTrimmedWhileThePayloadKeepsThePostersId) {
  const struct {
    std::optional<std::string> pluginId;
    const char* sourceId;
    agents::AgentSource source;
    const char* payloadPluginId;
  } cases[] = {
      {std::nullopt, "internal", agents::AgentSource::unknown, "internal"},
      {"   ", "internal", agents::AgentSource::unknown, "   "},
      {" codex ", "codex", agents::AgentSource::codex, " codex "},
      {"claude-code", "claude-code", agents::AgentSource::claudeCode, "claude-code"},
      {"timer\n", "timer", agents::AgentSource::unknown, "timer\n"},
  };
  for (const auto& c : cases) {
    const auto message = show({.title = "t", .pluginId = c.pluginId}).message;
    EXPECT_EQ(message.sourceId, c.sourceId);
    EXPECT_EQ(message.source, c.source);
    EXPECT_EQ(decodePayload<ToastPayload>(message), (ToastPayload{.pluginId = c.payloadPluginId, .title = "t"}));
  }
}

TEST_F(NotificationChannelTest, APayloadOfItsOwnNeedsBothTypeAndBytes) {
  const std::string badge = R"({"colorName":"blue","label":"Work"})";
  auto message = show({.title = "t", .payloadType = "agent.account-badge", .payload = badge}).message;
  EXPECT_EQ(message.payloadType, "agent.account-badge");
  EXPECT_EQ(message.payload, badge);

  for (const auto& request : {NotificationChannel::ToastRequest{.title = "t", .payloadType = "agent.account-badge"},
                              NotificationChannel::ToastRequest{.title = "t", .payload = badge}}) {
    message = show(request).message;
    EXPECT_EQ(message.payloadType, "toast");
    EXPECT_EQ(message.payload, R"({"pluginId":"internal","title":"t"})");
  }

  message = show({.title = "\xff"}).message;
  EXPECT_EQ(message.payloadType, "toast");
  EXPECT_EQ(message.payload, std::nullopt) << "a title that is not UTF-8 cannot be encoded";
}

TEST_F(NotificationChannelTest, WithoutABackendNothingIsShown) {
  const auto first = channel.showToast({.title = "t"});
  backend->deliveries.clear();
  backend.reset();
  const auto second = channel.showToast({.title = "t"});
  EXPECT_NE(first, second);
  EXPECT_EQ(channel.backend(), nullptr);
}

}  // namespace
}  // namespace tovix::control
