#include "platform/numeric_compare.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tovix::platform {
namespace {

TEST(NumericCompareTest, DigitRunsCompareByValue) {
  struct Case {
    std::string_view left;
    std::string_view right;
    std::strong_ordering expected;
  };
  const Case cases[] = {
      {"1.0.0", "0", std::strong_ordering::greater},
      {"1.0.0", "0.9.10", std::strong_ordering::greater},
      {"1.0.0", "1.0.0", std::strong_ordering::equal},
      {"1.0.0", "1.0.1", std::strong_ordering::less},
      {"0.9.10", "0.9.9", std::strong_ordering::greater},
      {"WebStorm2024.10", "WebStorm2024.9", std::strong_ordering::greater},
      {"WebStorm2025.1", "WebStorm2024.10", std::strong_ordering::greater},
      {"1.007", "1.7", std::strong_ordering::equal},
      {"1.0", "1.0.1", std::strong_ordering::less},
      {"", "0", std::strong_ordering::less},
      {"a10", "b2", std::strong_ordering::less},
      {"18446744073709551616", "18446744073709551615", std::strong_ordering::greater},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compareNumerically(c.left, c.right), c.expected) << c.left << " vs " << c.right;
    // The order is the same read from the other side.
    EXPECT_EQ(compareNumerically(c.right, c.left), 0 <=> (c.expected <=> 0)) << c.right << " vs " << c.left;
  }
}

}  // namespace
}  // namespace tovix::platform
