#include "platform/number_description.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace tovix::platform {
namespace {

TEST(NumberDescriptionTest, ShortestTextWithAFractionDigitForWholeNumbers) {
  const std::pair<double, const char*> cases[] = {
      {16, "16.0"},     {0, "0.0"},     {-3, "-3.0"},  {0.5, "0.5"},
      {100.5, "100.5"}, {0.1, "0.1"},   {1e20, "1e+20"}, {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"}, {std::nan(""), "nan"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(doubleDescription(value), text);
}

}  // namespace
}  // namespace tovix::platform
