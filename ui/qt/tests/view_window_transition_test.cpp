#include <gtest/gtest.h>

#include <vector>

#include "platform/manual_loop.h"
#include "ui/qt/testing/offscreen_application.h"
#include "ui/qt/view_window.h"
#include "ui/transition.h"
#include "ui/views.h"

namespace tovix::ui {
namespace {

// A 20-point square sliding in from and out to the leading edge, centred in a 200 by 100 window while shown.
class UiQtViewWindowTransition : public ::testing::Test {
 protected:
  void SetUp() override { testing::offscreenApplication(); }

  std::unique_ptr<ViewWindow> open() {
    auto window = std::make_unique<ViewWindow>(
        loop_, renderer_,
        [this] {
          std::vector<View> children;
          if (shown_) {
            children.push_back(transition(Rectangle().frame(FixedFrame{.width = 20, .height = 20}),
                                          Transition::move(Transition::Edge::leading))
                                   .id("square"));
          }
          return ZStack(std::move(children)).frame(FlexibleFrame{.maxWidth = infinity, .maxHeight = infinity});
        },
        Qt::WindowFlags{}, Environment{});
    window->watch(changed_);
    window->resize({200, 100});
    window->widget().show();
    return window;
  }

  void show(bool shown) {
    shown_ = shown;
    withAnimation(Animation::linear(1), [&] { changed_.emit(); });
    loop_.runPending();
  }

  static int left(const ViewWindow& window) { return window.drawnRegion().boundingRect().left(); }

  platform::ManualLoop loop_;
  FontLibrary fonts_;
  ViewRenderer renderer_{fonts_};
  platform::Signal<> changed_;
  bool shown_ = false;
};

TEST_F(UiQtViewWindowTransition, ASquareSlidesInAndOutThenIsGone) {
  auto window = open();
  EXPECT_TRUE(window->drawnRegion().isEmpty());

  show(true);
  EXPECT_NEAR(left(*window), 70, 1) << "starts a width to the leading side";
  loop_.advance(0.5);
  EXPECT_NEAR(left(*window), 80, 2);
  loop_.advance(0.6);
  EXPECT_EQ(left(*window), 90);
  EXPECT_EQ(loop_.activeTimers(), 0u);

  show(false);
  loop_.advance(0.5);
  EXPECT_NEAR(left(*window), 80, 2) << "still drawn while it leaves";
  loop_.advance(0.6);
  EXPECT_TRUE(window->drawnRegion().isEmpty());
  EXPECT_EQ(loop_.activeTimers(), 0u);
}

}  // namespace
}  // namespace tovix::ui
