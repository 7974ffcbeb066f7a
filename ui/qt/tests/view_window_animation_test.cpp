#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/manual_loop.h"
#include "ui/effects.h"
#include "ui/qt/testing/offscreen_application.h"
#include "ui/qt/view_window.h"
#include "ui/views.h"

namespace tovix::ui {
namespace {

// A 20-point square, moved 100 points right when `state` is 1, in a 200 by 100 window.
class UiQtViewWindowAnimation : public ::testing::Test {
 protected:
  void SetUp() override { testing::offscreenApplication(); }

  std::unique_ptr<ViewWindow> open(std::optional<Animation> declared, Environment environment = {}) {
    auto window = std::make_unique<ViewWindow>(
        loop_, renderer_,
        [this, declared] {
          return animation(Rectangle().frame(FixedFrame{.width = 20, .height = 20}).offset(100 * state_, 0), declared,
                           std::to_string(state_));
        },
        Qt::WindowFlags{}, std::move(environment));
    window->watch(changed_);
    window->resize({200, 100});
    window->widget().show();
    return window;
  }

  void moveRight() {
    state_ = 1;
    changed_.emit();
  }

  static int left(const ViewWindow& window) { return window.drawnRegion().boundingRect().left(); }

  platform::ManualLoop loop_;
  FontLibrary fonts_;
  ViewRenderer renderer_{fonts_};
  platform::Signal<> changed_;
  int state_ = 0;
};

TEST_F(UiQtViewWindowAnimation, DrawsFramesOnlyWhileADeclaredAnimationRuns) {
  auto window = open(Animation::linear(1));
  const int start = left(*window);
  EXPECT_EQ(loop_.activeTimers(), 0u) << "idle before any change";

  moveRight();
  loop_.runPending();
  EXPECT_EQ(left(*window), start) << "the first frame shows the old state";
  EXPECT_EQ(loop_.activeTimers(), 1u);
  loop_.advance(0.5);
  EXPECT_NEAR(left(*window), start + 50, 2);
  loop_.advance(0.6);
  EXPECT_EQ(left(*window), start + 100);
  EXPECT_EQ(loop_.activeTimers(), 0u) << "no frames once settled";
}

TEST_F(UiQtViewWindowAnimation, ChangesMadeUnderTheCurrentAnimationAnimate) {
  auto window = open(std::nullopt);
  const int start = left(*window);
  withAnimation(Animation::linear(1), [&] { moveRight(); });
  loop_.runPending();
  loop_.advance(0.25);
  EXPECT_NEAR(left(*window), start + 25, 2);
  loop_.advance(1);
  EXPECT_EQ(left(*window), start + 100);
}

TEST_F(UiQtViewWindowAnimation, ChangesApplyAtOnceWithoutAnimationOrUnderReducedMotion) {
  Environment reduced;
  reduced.set(accessibilityReduceMotion, true);
  for (bool reduceMotion : {false, true}) {
    state_ = 0;
    auto window = reduceMotion ? open(Animation::linear(1), reduced) : open(std::nullopt);
    const int start = left(*window);
    moveRight();
    loop_.runPending();
    EXPECT_EQ(left(*window), start + 100) << "reduce motion " << reduceMotion;
    EXPECT_EQ(loop_.activeTimers(), 0u);
  }
}

}  // namespace
}  // namespace tovix::ui
