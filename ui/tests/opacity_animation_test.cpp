#include "ui/opacity_animation.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/manual_loop.h"

namespace tovix::ui {
namespace {

class UiOpacityAnimation : public ::testing::Test {
 protected:
  platform::ManualLoop loop_;
  std::vector<double> applied_;
  OpacityAnimation animation_{loop_, [this](double alpha) { applied_.push_back(alpha); }};
};

TEST_F(UiOpacityAnimation, EasesOutWhenRisingAndInWhenFallingThenStopsAtTheTarget) {
  struct Case {
    double from;
    double to;
    bool aheadOfLinearAtHalfway;
  };
  for (const Case c : {Case{0, 1, true}, Case{1, 0, false}}) {
    applied_.clear();
    int completions = 0;
    animation_.run(c.from, c.to, 0.5, [&] { ++completions; });
    loop_.advance(0.25);
    ASSERT_FALSE(applied_.empty());
    const double halfway = (applied_.back() - c.from) / (c.to - c.from);
    EXPECT_EQ(halfway > 0.5, c.aheadOfLinearAtHalfway) << c.from << " to " << c.to << ": " << halfway;
    EXPECT_EQ(completions, 0);
    loop_.advance(0.3);
    EXPECT_EQ(applied_.back(), c.to);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(animation_.isRunning());
    EXPECT_EQ(loop_.activeTimers(), 0u) << "no frames once the target is reached";
  }
}

TEST_F(UiOpacityAnimation, AnotherAnimationCutsTheRunningOneShortAndRunsItsCompletion) {
  std::vector<int> completed;
  animation_.run(0, 1, 1, [&] { completed.push_back(1); });
  loop_.advance(0.2);
  const double reached = applied_.back();
  animation_.run(reached, 0, 1, [&] { completed.push_back(2); });
  EXPECT_EQ(completed, std::vector<int>{1});
  loop_.advance(1.1);
  EXPECT_EQ(completed, (std::vector<int>{1, 2}));
  EXPECT_EQ(applied_.back(), 0);
}

TEST_F(UiOpacityAnimation, WithoutTimeOrChangeTheTargetIsAppliedAtOnce) {
  int completions = 0;
  animation_.run(0.2, 0.8, 0, [&] { ++completions; });
  EXPECT_EQ(applied_, std::vector<double>{0.8});
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(animation_.isRunning());
}

TEST_F(UiOpacityAnimation, ACompletionMayStartTheNextAnimation) {
  animation_.run(0, 1, 0.1, [&] { animation_.run(1, 0.5, 0.1, nullptr); });
  loop_.advance(0.15);
  EXPECT_TRUE(animation_.isRunning());
  loop_.advance(0.1);
  EXPECT_EQ(applied_.back(), 0.5);
}

}  // namespace
}  // namespace tovix::ui
