#include "diagnostics/bounded_key_set.h"

#include <gtest/gtest.h>

namespace tovix::diagnostics {
namespace {

TEST(BoundedKeySetTest, RemembersKeysUntilFullThenStartsAgain) {
  BoundedKeySet keys(3);
  EXPECT_TRUE(keys.insert("a"));
  EXPECT_FALSE(keys.insert("a"));
  EXPECT_TRUE(keys.insert("b"));
  EXPECT_TRUE(keys.insert("c"));
  EXPECT_EQ(keys.size(), 3u);
  // Full: the next key, even a known one, finds the set emptied.
  EXPECT_TRUE(keys.insert("a"));
  EXPECT_EQ(keys.size(), 1u);
  EXPECT_TRUE(keys.insert("b"));
  EXPECT_FALSE(keys.insert("a"));
}

TEST(BoundedKeySetTest, HoldsAtMostItsCapacity) {
  BoundedKeySet keys;
  for (int i = 0; i < 5000; ++i) keys.insert(std::to_string(i));
  EXPECT_LE(keys.size(), BoundedKeySet::defaultCapacity);
  EXPECT_EQ(BoundedKeySet::defaultCapacity, 2048u);
}

}  // namespace
}  // namespace tovix::diagnostics
