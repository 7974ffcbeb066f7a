#include "control/notifications/system/sd_bus_notification_bus.h"

#include <gtest/gtest.h>
#include <systemd/sd-bus.h>

#include <atomic>
#include <thread>

#include "control/notifications/system/notification_service.h"
#include "control/notifications/system/system_notification_center.h"
#include "platform/main_loop.h"
#include "platform/testing/private_session_bus.h"

namespace tovix::control {
namespace {

// A tiny notification service on the private bus: answers Notify with id 7,
// remembers the call, and at once reports a click on the notice as the
// service would once the user clicks it.
class FakeNotificationServer {
 public:
  explicit FakeNotificationServer(const std::string& address) {
    sd_bus_new(&bus_);
    sd_bus_set_address(bus_, address.c_str());
    sd_bus_set_bus_client(bus_, 1);
    started_ = sd_bus_start(bus_) >= 0 &&
               sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/Notifications",
                                        "org.freedesktop.Notifications", kVtable, this) >= 0 &&
               sd_bus_request_name(bus_, "org.freedesktop.Notifications", 0) >= 0;
    thread_ = std::thread([this] {
      while (!stopping_) {
        while (sd_bus_process(bus_, nullptr) > 0) {
        }
        sd_bus_wait(bus_, 50'000);  // wakes to see the stop flag
      }
    });
  }
  ~FakeNotificationServer() {
    stopping_ = true;
    thread_.join();
    sd_bus_flush_close_unref(bus_);
  }

  bool started() const { return started_; }
  std::string summary() const { return summary_; }
  std::string body() const { return body_; }

 private:
  static int onNotify(sd_bus_message* call, void* userdata, sd_bus_error*) {
    auto* self = static_cast<FakeNotificationServer*>(userdata);
    const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
    std::uint32_t replaces = 0;
    if (sd_bus_message_read(call, "susss", &app, &replaces, &icon, &summary, &body) < 0) return -EINVAL;
    self->summary_ = summary;
    self->body_ = body;
    sd_bus_reply_method_return(call, "u", 7u);
    return sd_bus_emit_signal(self->bus_, "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                              "ActionInvoked", "us", 7u, "default");
  }

  static constexpr sd_bus_vtable kVtable[] = {
      SD_BUS_VTABLE_START(0),
      SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", &FakeNotificationServer::onNotify, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_VTABLE_END,
  };

  sd_bus* bus_ = nullptr;
  bool started_ = false;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  std::string summary_;
  std::string body_;
};

// Runs the loop until `done` is set or a guard timer gives up.
void runUntil(platform::MainLoop& loop, const bool& done) {
  const auto guard = loop.postAfter(20, [&] { loop.quit(1); });
  loop.post([&] {
    if (done) loop.quit();
  });
  loop.run();
  guard.cancel();
}

TEST(SdBusNotificationBusTest, ClickOnANoticeShownThroughTheSessionBusActivatesTheApplication) {
  platform::testing::PrivateSessionBus session;
  ASSERT_EQ(session.failure(), "");
  FakeNotificationServer server(session.busAddress());
  ASSERT_TRUE(server.started());

  platform::MainLoop loop;
  bool activated = false;
  NotificationService service(loop, [&] {
    activated = true;
    loop.quit();
  });
  SdBusNotificationBus bus(loop, session.busAddress(), "Tovix");
  SystemNotificationCenter center(bus, service);
  center.post({"Build finished", "All tests pass"});

  runUntil(loop, activated);
  EXPECT_TRUE(activated);
  EXPECT_EQ(server.summary(), "Build finished");
  EXPECT_EQ(server.body(), "All tests pass");
}

TEST(SdBusNotificationBusTest, NoServiceOrNoBusRepliesNothing) {
  platform::testing::PrivateSessionBus session;
  ASSERT_EQ(session.failure(), "");
  for (const auto& address : {session.busAddress(), std::string(), std::string("unix:path=/nonexistent/bus")}) {
    SCOPED_TRACE(address);
    platform::MainLoop loop;
    bool replied = false;
    std::optional<std::uint32_t> id = 99;
    SdBusNotificationBus bus(loop, address, "Tovix");
    bus.notify({.summary = "s", .body = "b", .actions = {"default", "Open"}}, [&](std::optional<std::uint32_t> got) {
      id = got;
      replied = true;
      loop.quit();
    });
    runUntil(loop, replied);
    EXPECT_TRUE(replied);
    EXPECT_EQ(id, std::nullopt);
  }
}

}  // namespace
}  // namespace tovix::control
