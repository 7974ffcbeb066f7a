#include "platform/signal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovix::platform {
namespace {

TEST(Signal, CallsSlotsInConnectionOrderUntilDisconnected) {
  Signal<int> signal;
  std::vector<std::string> calls;
  auto first = signal.connect([&](int v) { calls.push_back("a" + std::to_string(v)); });
  {
    ScopedConnection scoped = signal.connect([&](int v) { calls.push_back("b" + std::to_string(v)); });
    signal.emit(1);
  }
  first.disconnect();
  first.disconnect();
  signal.emit(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
  EXPECT_FALSE(first.connected());
}

TEST(Signal, SlotsMayChangeTheSubscriptionsWhileEmitting) {
  Signal<> signal;
  std::vector<std::string> calls;
  Connection second;
  signal.connect([&] {
    calls.push_back("first");
    second.disconnect();
    signal.connect([&] { calls.push_back("added"); });
  });
  second = signal.connect([&] { calls.push_back("second"); });
  signal.emit();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  signal.emit();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Signal, DisconnectAfterTheSignalIsGoneIsHarmless) {
  Connection connection;
  {
    Signal<> signal;
    connection = signal.connect([] {});
  }
  connection.disconnect();
  SUCCEED();
}

TEST(Observable, SignalsOnlyRealChanges) {
  Observable<std::string> value("idle");
  std::vector<std::string> seen;
  auto connection = value.observe([&](const std::string& v) { seen.push_back(v); });
  value.set("idle");
  value.set("working");
  value.set("working");
  value.set("idle");
  EXPECT_EQ(seen, (std::vector<std::string>{"working", "idle"}));
  EXPECT_EQ(value.get(), "idle");
}

}  // namespace
}  // namespace tovix::platform
