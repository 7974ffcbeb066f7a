#include "platform/lifetime_gate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

namespace tovix::platform {
namespace {

TEST(LifetimeGateTest, ClosingWaitsForHeldPassesAndRefusesLaterOnes) {
  std::optional<LifetimeGate> gate(std::in_place);
  const auto entry = gate->entry();
  std::optional<LifetimeGate::Pass> pass(entry.enter());
  ASSERT_TRUE(*pass);

  std::atomic<bool> closed = false;
  std::thread closer([&] {
    gate.reset();
    closed = true;
  });
  EXPECT_FALSE(closed) << "the owner waits while work holds a pass";
  pass.reset();
  closer.join();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(entry.enter()) << "work that starts after the owner is gone is refused";
}

}  // namespace
}  // namespace tovix::platform
