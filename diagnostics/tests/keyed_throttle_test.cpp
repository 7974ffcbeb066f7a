#include "diagnostics/keyed_throttle.h"

#include <gtest/gtest.h>

#include <string>

namespace tovix::diagnostics {
namespace {

TEST(KeyedThrottle, LetsEachKeyThroughOncePerWindow) {
  KeyedThrottle throttle(300);
  struct Step {
    std::string key;
    double at;
    bool admitted;
  };
  const Step steps[] = {
      {"a", 1000, true},  {"a", 1299, false},
      {"b", 1100, true},  {"a", 1300, true},  // the window runs from the last admission
      {"b", 1399, false}, {"b", 1400, true},
      {"a", 1599, false}, {"c", 900, true},  // the clock went back: c is new
      {"c", 1000, false},
  };
  for (const auto& [key, at, admitted] : steps) EXPECT_EQ(throttle.admit(key, at), admitted) << key << " at " << at;
}

TEST(KeyedThrottle, ForgetsKeysWhoseWindowHasPassed) {
  KeyedThrottle throttle(3600);
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(throttle.admit("error " + std::to_string(i), 10.0 * i));
  EXPECT_EQ(throttle.size(), 100u);
  // An hour after the last one only the new key is left.
  EXPECT_TRUE(throttle.admit("late", 990 + 3600));
  EXPECT_EQ(throttle.size(), 1u);
}

}  // namespace
}  // namespace tovix::diagnostics
