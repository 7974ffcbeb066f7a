#include "agents/connectors/dedupe_window.h"

#include <gtest/gtest.h>

namespace tovix::agents {
namespace {

// A key is fresh while less than the lifetime old, and held (so not admitted
// again) until more than the lifetime old.
TEST(DedupeWindow, FreshAndHeldEndAtTheLifetime) {
  const struct {
    const char* what;
    double later;
    bool fresh;
    bool admitted;
  } cases[] = {
      {"at once", 0, true, false},
      {"inside the window", 9.5, true, false},
      {"at the window's end", 10, false, false},
      {"just after it", 10.5, false, true},
  };
  for (const auto& c : cases) {
    platform::ManualClock clock;
    DedupeWindow window(clock, 10);
    ASSERT_TRUE(window.admit("k"));
    clock.advance(c.later);
    EXPECT_EQ(window.isFresh("k"), c.fresh) << c.what;
    EXPECT_EQ(window.admit("k"), c.admitted) << c.what;
    EXPECT_FALSE(window.isFresh("never seen")) << c.what;
    EXPECT_TRUE(window.admit("other")) << c.what;
  }
}

TEST(DedupeWindow, ARepeatKeepsTheFirstTimeButARecordMovesIt) {
  platform::ManualClock clock;
  DedupeWindow window(clock, 10);
  window.admit("k");
  clock.advance(8);
  EXPECT_FALSE(window.admit("k"));
  clock.advance(3);
  EXPECT_TRUE(window.admit("k")) << "11 s after the first sight, though 3 s after the repeat";

  window.record("r");
  clock.advance(8);
  window.record("r");
  clock.advance(3);
  EXPECT_TRUE(window.isFresh("r"));
}

TEST(DedupeWindow, PruningForgetsOnlyKeysMoreThanTheLifetimeOld) {
  platform::ManualClock clock;
  DedupeWindow window(clock, 10);
  window.record("old");
  clock.advance(5);
  window.record("newer");
  clock.advance(5);
  window.prune();
  EXPECT_EQ(window.size(), 2u) << "a key exactly the lifetime old is held";
  clock.advance(0.5);
  window.prune();
  EXPECT_EQ(window.size(), 1u);
  EXPECT_TRUE(window.isFresh("newer"));
  clock.advance(5);
  window.admit("another");
  EXPECT_EQ(window.size(), 1u) << "admitting prunes too";
}

TEST(DedupeWindow, ForgetsKeysByPrefixWhateverTheirAge) {
  platform::ManualClock clock;
  DedupeWindow window(clock, 10);
  for (const char* key : {"S|a", "S|b", "S2|a", "T|S|a"}) window.admit(key);
  window.forgetKeysStartingWith("S|");
  EXPECT_TRUE(window.admit("S|a"));
  EXPECT_TRUE(window.admit("S|b"));
  EXPECT_FALSE(window.admit("S2|a"));
  EXPECT_FALSE(window.admit("T|S|a"));
}

}  // namespace
}  // namespace tovix::agents
