#include "ui/animation.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tovix::ui {
namespace {

TEST(UiAnimation, ProgressFollowsTheCurveAndRepeats) {
  const Animation linear = Animation::linear(0.9).repeatForever();
  EXPECT_DOUBLE_EQ(linear.progress(0.45), 0.5);
  EXPECT_NEAR(linear.progress(1.35), 0.5, 1e-9);
  const Animation eased = Animation::timingCurve({0.65, 0.05}, {0.36, 1.0}, 0.2);
  EXPECT_LT(eased.progress(0.05), 0.25);  // slow start
  EXPECT_NEAR(eased.progress(0.2), 1, 1e-9);
  EXPECT_EQ(eased.progress(5), 1);
}

TEST(UiAnimation, WithAnimationScopesTheTransaction) {
  std::vector<std::optional<Animation>> seen;
  EXPECT_FALSE(currentAnimation());
  withAnimation(Animation::linear(1), [&] {
    seen.push_back(currentAnimation());
    withAnimation(std::nullopt, [&] { seen.push_back(currentAnimation()); });
    seen.push_back(currentAnimation());
  });
  EXPECT_EQ(seen, (std::vector<std::optional<Animation>>{Animation::linear(1), std::nullopt, Animation::linear(1)}));
  EXPECT_FALSE(currentAnimation());
}

}  // namespace
}  // namespace tovix::ui
