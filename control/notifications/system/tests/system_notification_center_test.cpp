#include "control/notifications/system/system_notification_center.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "control/notifications/system/notification_service.h"
#include "platform/manual_loop.h"

namespace tovix::control {
namespace {

// The notification service as the center sees it: records each Notify call
// and lets the test answer it and send the service's signals.
class FakeNotificationBus final : public NotificationBus {
 public:
  struct Call {
    NotifyCall call;
    std::function<void(std::optional<std::uint32_t>)> reply;
  };

  void notify(NotifyCall call, std::function<void(std::optional<std::uint32_t>)> reply) override {
    calls.push_back({std::move(call), std::move(reply)});
  }
  void listen(Listener next) override { listener = std::move(next); }

  std::vector<Call> calls;
  Listener listener;
};

class SystemNotificationCenterTest : public ::testing::Test {
 protected:
  void click(std::uint32_t id, const std::string& key = "default") {
    bus_.listener.actionInvoked(id, key);
    loop_.runPending();
  }

  platform::ManualLoop loop_;
  FakeNotificationBus bus_;
  int activations_ = 0;
  NotificationService service_{loop_, [this] { ++activations_; }};
  SystemNotificationCenter center_{bus_, service_};
};

TEST_F(SystemNotificationCenterTest, ShowsEveryNotificationAsBannerWithSoundAndBadge) {
  EXPECT_EQ(service_.willPresent({"any", "thing"}).rawValue, 19u);
  center_.post({"Build finished", "All tests pass"});
  ASSERT_EQ(bus_.calls.size(), 1u);
  EXPECT_EQ(bus_.calls[0].call, (NotifyCall{.summary = "Build finished",
                                            .body = "All tests pass",
                                            .actions = {"default", "Open"},
                                            .suppressSound = false}));
}

TEST_F(SystemNotificationCenterTest, ClickOnAShownNotificationBringsTheApplicationForwardOnTheMainLoop) {
  center_.post({"title", "body"});
  bus_.calls[0].reply(41);

  bus_.listener.actionInvoked(41, "default");
  EXPECT_EQ(activations_, 0);  // never inline
  loop_.runPending();
  EXPECT_EQ(activations_, 1);

  click(41, "some-other-action");
  EXPECT_EQ(activations_, 2);
}

TEST_F(SystemNotificationCenterTest, ClicksOnOtherClientsOrClosedNotificationsAreIgnored) {
  center_.post({"title", "body"});
  bus_.calls[0].reply(41);
  click(7);
  bus_.listener.closed(41);
  click(41);
  EXPECT_EQ(activations_, 0);
}

TEST_F(SystemNotificationCenterTest, WithoutAServiceNothingShowsAndNothingFails) {
  center_.post({"title", "body"});
  bus_.calls[0].reply(std::nullopt);
  click(0);
  click(1);
  EXPECT_EQ(activations_, 0);
}

TEST_F(SystemNotificationCenterTest, DelegateDecidesWhetherAndHowANotificationShows) {
  struct Quiet final : SystemNotificationDelegate {
    std::uint32_t options;
    explicit Quiet(std::uint32_t options) : options(options) {}
    NotificationPresentationOptions willPresent(const SystemNotification&) override { return {options}; }
    void didReceive(const SystemNotificationResponse&) override {}
  };
  Quiet bannerOnly(NotificationPresentationOptions::banner);
  Quiet soundOnly(NotificationPresentationOptions::sound);
  FakeNotificationBus bus;
  SystemNotificationCenter(bus, bannerOnly).post({"a", "b"});
  SystemNotificationCenter(bus, soundOnly).post({"a", "b"});
  ASSERT_EQ(bus.calls.size(), 1u);
  EXPECT_TRUE(bus.calls[0].call.suppressSound);
}

TEST_F(SystemNotificationCenterTest, ReplyAfterTheCenterIsGoneDoesNothing) {
  FakeNotificationBus bus;
  {
    SystemNotificationCenter center(bus, service_);
    center.post({"a", "b"});
  }
  bus.calls[0].reply(3);
  EXPECT_FALSE(bus.listener.actionInvoked);
}

}  // namespace
}  // namespace tovix::control
