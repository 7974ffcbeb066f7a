#include "platform/system_wake_observer.h"

#include <gtest/gtest.h>
#include <systemd/sd-bus.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "platform/main_loop.h"
#include "platform/manual_loop.h"
#include "platform/sd_bus_client.h"
#include "platform/testing/captured_log.h"
#include "platform/testing/private_session_bus.h"

namespace tovix::platform {
namespace {

// One client connection to the test's bus, closed with the object.
class BusClient {
 public:
  explicit BusClient(const std::string& address) { ok_ = openSdBusClient(address, &bus_) >= 0; }
  ~BusClient() {
    if (bus_) sd_bus_flush_close_unref(bus_);
  }
  BusClient(const BusClient&) = delete;
  BusClient& operator=(const BusClient&) = delete;

 protected:
  sd_bus* bus_ = nullptr;
  bool ok_ = false;
};

// Stands in for logind, announcing sleep and wake; an impostor sends the same
// signals without owning logind's name.
class FakeLogind : public BusClient {
 public:
  explicit FakeLogind(const std::string& address, bool impostor = false) : BusClient(address) {
    ok_ = ok_ && (impostor || sd_bus_request_name(bus_, "org.freedesktop.login1", 0) >= 0);
  }
  bool ready() const { return ok_; }
  void prepareForSleep(bool sleeping) {
    sd_bus_emit_signal(bus_, "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", "b",
                       static_cast<int>(sleeping));
    sd_bus_flush(bus_);
  }
};

// Watches the bus for a client asking for a signal, so the test emits only
// once the observer's match is in place.
class MatchWatch : public BusClient {
 public:
  explicit MatchWatch(const std::string& address) : BusClient(address) {
    const char* rules[] = {"type='method_call',interface='org.freedesktop.DBus',member='AddMatch'", nullptr};
    sd_bus_message* call = nullptr;
    ok_ = ok_ &&
          sd_bus_message_new_method_call(bus_, &call, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                         "org.freedesktop.DBus.Monitoring", "BecomeMonitor") >= 0 &&
          sd_bus_message_append_strv(call, const_cast<char**>(rules)) >= 0 &&
          sd_bus_message_append(call, "u", 0u) >= 0 && sd_bus_call(bus_, call, 0, nullptr, nullptr) >= 0 &&
          sd_bus_add_filter(bus_, nullptr, &MatchWatch::onMessage, this) >= 0;
    sd_bus_message_unref(call);
  }
  bool ready() const { return ok_; }

  // Waits up to 20 s for an AddMatch whose rule names `member`.
  bool waitFor(const std::string& member) {
    member_ = member;
    for (int turns = 0; !seen_ && turns < 200; ++turns) {
      while (sd_bus_process(bus_, nullptr) > 0 && !seen_) {
      }
      if (!seen_) sd_bus_wait(bus_, 100'000);
    }
    return seen_;
  }

 private:
  static int onMessage(sd_bus_message* message, void* userdata, sd_bus_error*) {
    auto* self = static_cast<MatchWatch*>(userdata);
    const char* rule = nullptr;
    if (sd_bus_message_read(message, "s", &rule) >= 0 && std::string(rule).find(self->member_) != std::string::npos) {
      self->seen_ = true;
    }
    return 1;  // a monitor never answers what it sees
  }

  std::string member_;
  bool seen_ = false;
};

// Clocks that show a long sleep at every look, for rows where the clock gap
// must take over.
SuspendClocks alwaysSleeping(ManualLoop& loop) {
  return {.bootTime = [&loop] { return loop.uptime() * 100; }, .monotonic = [&loop] { return loop.uptime(); }};
}

TEST(SystemWakeObserverTest, ReportsEachWakeThatLogindAnnouncesOnTheSystemBus) {
  testing::PrivateSessionBus bus;
  ASSERT_EQ(bus.failure(), "");
  MatchWatch watch(bus.busAddress());
  ASSERT_TRUE(watch.ready());
  FakeLogind logind(bus.busAddress());
  FakeLogind impostor(bus.busAddress(), true);
  ASSERT_TRUE(logind.ready() && impostor.ready());

  MainLoop loop;
  int wakes = 0;
  SystemWakeObserver observer({.mainLoop = loop, .busAddress = bus.busAddress()}, [&] {
    if (++wakes == 2) loop.quit();
  });
  ASSERT_TRUE(watch.waitFor("PrepareForSleep"));

  // Going to sleep is no wake, nor is a wake announced by anyone but logind.
  // Once the second wake is in, a short while more lets any wake reported in
  // excess arrive.
  impostor.prepareForSleep(false);
  for (const bool sleeping : {true, false, true, true, false}) logind.prepareForSleep(sleeping);
  impostor.prepareForSleep(false);
  const auto guard = loop.postAfter(20, [&] { loop.quit(1); });
  ASSERT_EQ(loop.run(), 0);
  guard.cancel();
  loop.postAfter(0.25, [&] { loop.quit(); });
  loop.run();
  EXPECT_EQ(wakes, 2);
}

TEST(SystemWakeObserverTest, FallsBackToTheClockGapWhenTheBusGoesAway) {
  auto bus = std::make_optional<testing::PrivateSessionBus>();
  ASSERT_EQ(bus->failure(), "");
  MatchWatch watch(bus->busAddress());
  ASSERT_TRUE(watch.ready());
  testing::CapturedLog log;
  ManualLoop loop;
  int wakes = 0;
  SystemWakeObserver observer({.mainLoop = loop, .busAddress = bus->busAddress(), .clocks = alwaysSleeping(loop)},
                              [&] { ++wakes; });
  ASSERT_TRUE(watch.waitFor("PrepareForSleep"));
  EXPECT_EQ(loop.activeTimers(), 0u);

  bus.reset();
  // The bus thread hands the fallback to the loop; nothing else posts here.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!loop.hasPending() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  loop.runPending();
  EXPECT_EQ(loop.activeTimers(), 1u);
  loop.advance(ClockGapWakeDetector::kCheckInterval);
  EXPECT_EQ(wakes, 1);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("lost the system bus"));
}

TEST(SystemWakeObserverTest, FallsBackToTheClockGapOnlyWhereNoBusCanBeReached) {
  testing::PrivateSessionBus bus;
  ASSERT_EQ(bus.failure(), "");
  struct Case {
    std::string address;
    bool fallsBack;
  };
  const Case cases[] = {
      {bus.busAddress(), false},
      {"", true},
      {"unix:path=/nonexistent/system_bus_socket", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    testing::CapturedLog log;
    ManualLoop loop;
    int wakes = 0;
    {
      SystemWakeObserver observer({.mainLoop = loop, .busAddress = c.address, .clocks = alwaysSleeping(loop)},
                                  [&] { ++wakes; });
      EXPECT_EQ(loop.activeTimers(), c.fallsBack ? 1u : 0u);
      loop.advance(ClockGapWakeDetector::kCheckInterval);
      EXPECT_EQ(wakes, c.fallsBack ? 1 : 0);
      EXPECT_EQ(log.lines().size(), c.fallsBack ? 1u : 0u);
      if (c.fallsBack) EXPECT_TRUE(log.contains("wakes from sleep are found by the clock gap"));
    }
    EXPECT_EQ(loop.activeTimers(), 0u);
  }
}

TEST(SystemWakeObserverTest, SystemBusAddressComesFromTheEnvironmentOrTheStandardSocket) {
  struct Case {
    std::string fromEnvironment;
    std::string address;
  };
  const Case cases[] = {
      {"", "unix:path=/run/dbus/system_bus_socket"},
      {"unix:path=/tmp/other_bus", "unix:path=/tmp/other_bus"},
  };
  for (const auto& c : cases) EXPECT_EQ(SystemWakeObserver::systemBusAddress(c.fromEnvironment), c.address);
}

}  // namespace
}  // namespace tovix::platform
