#include "ui/qt/overlay_panel.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

#include "platform/manual_loop.h"
#include "ui/key_codes.h"
#include "ui/qt/screen_space.h"
#include "ui/qt/testing/offscreen_application.h"
#include "ui/text_field.h"
#include "ui/views.h"

namespace tovix::ui {
namespace {

TEST(UiQtScreenSpace, TurnsFramesAndPointsBetweenQtAndScreenPoints) {
  struct Case {
    QRect primary;
    Rect frame;
    QRect qt;
  };
  const std::vector<Case> cases = {
      {{0, 0, 800, 600}, {10, 20, 100, 50}, {10, 530, 100, 50}},
      {{0, 0, 800, 600}, {0, 0, 800, 600}, {0, 0, 800, 600}},
      {{100, 50, 800, 600}, {10, 20, 100, 50}, {110, 580, 100, 50}},
      {{0, 0, 800, 600}, {-200, 650, 100, 50}, {-200, -100, 100, 50}},
  };
  for (const Case& c : cases) {
    const ScreenSpace space(c.primary);
    EXPECT_EQ(space.toQt(c.frame), c.qt) << c.qt.x() << "," << c.qt.y();
    EXPECT_EQ(space.fromQt(c.qt), c.frame) << c.qt.x() << "," << c.qt.y();
  }
  EXPECT_EQ(ScreenSpace({100, 50, 800, 600}).pointFromQt({110, 580}), (Point{10, 70}));
}

class UiQtOverlayPanel : public ::testing::Test {
 protected:
  void SetUp() override { testing::offscreenApplication(); }

  std::unique_ptr<OverlayPanel> panel(ViewWindow::Body body = {}) {
    return std::make_unique<OverlayPanel>(loop_, renderer_, std::move(body), [this] { return pointer_; });
  }

  static QWindow& handle(OverlayPanel& panel) { return *panel.window().widget().windowHandle(); }

  static void send(QWidget& widget, QEvent::Type type, int key) {
    QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Escape ? "\x1b" : "a");
    QCoreApplication::sendEvent(&widget, &event);
  }

  static void mouse(QWidget& widget, QEvent::Type type, QPointF at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
  }

  platform::ManualLoop loop_;
  FontLibrary fonts_;
  ViewRenderer renderer_{fonts_};
  Point pointer_;
};

TEST_F(UiQtOverlayPanel, IsShapedToWhatItDraws) {
  bool drawCircle = true;
  platform::Signal<> changed;
  OverlayPanel overlay(loop_, renderer_, [&] {
    return drawCircle ? Circle().foregroundColor(Color::white()).frame({.width = 40, .height = 40}) : Spacer();
  });
  overlay.window().watch(changed);
  overlay.window().resize({100, 100});
  overlay.orderFront();
  QWidget& widget = overlay.window().widget();

  const Qt::WindowFlags flags = widget.windowFlags();
  for (auto flag : {Qt::WindowStaysOnTopHint, Qt::FramelessWindowHint, Qt::WindowDoesNotAcceptFocus}) {
    EXPECT_TRUE(flags.testFlag(flag)) << flag;
  }
  EXPECT_TRUE(widget.testAttribute(Qt::WA_TranslucentBackground));
  const QRegion mask = widget.mask();
  EXPECT_TRUE(mask.contains(QPoint(50, 50)));
  EXPECT_FALSE(mask.contains(QPoint(32, 32))) << "inside the square, outside the circle";
  EXPECT_FALSE(mask.contains(QPoint(10, 50)));
  EXPECT_FALSE(widget.windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));

  drawCircle = false;
  changed.emit();
  loop_.runPending();
  EXPECT_TRUE(widget.windowHandle()->flags().testFlag(Qt::WindowTransparentForInput))
      << "with nothing drawn every click passes through";
}

TEST_F(UiQtOverlayPanel, KeepsItsFrameInScreenPointsAndMovesTheAttachedPanelsAlong) {
  auto parent = panel();
  auto above = panel();
  auto below = panel();
  const ScreenSpace space = ScreenSpace::ofPrimaryScreen();
  parent->setFrame({100, 100, 200, 200});
  EXPECT_EQ(parent->window().widget().geometry(), space.toQt({100, 100, 200, 200}));
  EXPECT_EQ(parent->frame(), (Rect{100, 100, 200, 200}));
  above->setFrame({300, 100, 50, 50});
  below->setFrame({80, 90, 240, 220});
  above->attach(*parent, PanelWindow::Ordering::above);
  below->attach(*parent, PanelWindow::Ordering::below);
  above->attach(*above, PanelWindow::Ordering::above);
  EXPECT_EQ(above->parent(), parent.get()) << "a panel is never its own parent";

  parent->setFrame({150, 80, 200, 200});
  EXPECT_EQ(above->frame(), (Rect{350, 80, 50, 50}));
  EXPECT_EQ(below->frame(), (Rect{130, 70, 240, 220}));

  above->detachFromParent();
  parent->setFrame({0, 0, 200, 200});
  EXPECT_EQ(above->frame(), (Rect{350, 80, 50, 50})) << "a detached panel stays";
  EXPECT_EQ(below->frame(), (Rect{-20, -10, 240, 220}));

  parent.reset();
  EXPECT_EQ(below->parent(), nullptr) << "a panel outlives the parent it was attached to";
}

TEST_F(UiQtOverlayPanel, OrdersFrontAndOutButAClosedPanelStaysDown) {
  auto shown = panel();
  shown->setAllowsKeyboardFocus(true);
  shown->orderFront();
  EXPECT_TRUE(shown->isVisible());
  EXPECT_TRUE(shown->window().widget().testAttribute(Qt::WA_ShowWithoutActivating));
  shown->orderOut();
  EXPECT_FALSE(shown->isVisible());
  shown->orderFront();
  shown->close();
  EXPECT_FALSE(shown->isVisible());
  shown->orderFront();
  shown->makeKeyAndOrderFront();
  EXPECT_FALSE(shown->isVisible());
}

TEST_F(UiQtOverlayPanel, AnimatesItsOpacityToTheTarget) {
  auto fading = panel();
  fading->orderFront();
  std::vector<std::string> done;
  fading->animateAlpha(0, 0.3, [&] { done.push_back("out"); });
  loop_.advance(0.1);
  EXPECT_GT(fading->alpha(), 0);
  EXPECT_LT(fading->alpha(), 1);
  EXPECT_NEAR(fading->window().widget().windowOpacity(), fading->alpha(), 1.0 / 255) << "in steps of 1/255";

  fading->animateAlpha(1, 0.2, [&] { done.push_back("in"); });
  EXPECT_EQ(done, std::vector<std::string>{"out"}) << "cut short, the first animation still completes";
  loop_.advance(0.25);
  EXPECT_EQ(fading->alpha(), 1);
  EXPECT_EQ(done, (std::vector<std::string>{"out", "in"}));

  fading->animateAlpha(0, 1, [&] { done.push_back("set"); });
  fading->setAlpha(0.5);
  EXPECT_EQ(done.back(), "set") << "setting the opacity ends the animation where it is set";
  loop_.advance(1);
  EXPECT_EQ(fading->alpha(), 0.5);
}

TEST_F(UiQtOverlayPanel, TakesKeyboardFocusOnlyWhileItAllowsIt) {
  std::string text;
  bool focused = false;
  auto typing = panel([&] {
    return TextField({"Name", Binding<std::string>::to(text), Binding<bool>::to(focused), [] {}})
        .frame({.width = 100, .height = 20});
  });
  typing->setFrame({0, 0, 100, 20});
  typing->makeKeyAndOrderFront();
  EXPECT_FALSE(typing->isVisible()) << "ignored while it does not allow keyboard focus";

  typing->setAllowsKeyboardFocus(true);
  typing->makeKeyAndOrderFront();
  QCoreApplication::processEvents();
  loop_.runPending();
  EXPECT_TRUE(typing->isVisible());
  EXPECT_FALSE(handle(*typing).flags().testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_TRUE(typing->isKey());
  EXPECT_EQ(typing->firstResponder(), FirstResponder{}) << "the panel itself holds the keyboard";

  mouse(typing->window().widget(), QEvent::MouseButtonPress, {50, 10});
  mouse(typing->window().widget(), QEvent::MouseButtonRelease, {50, 10});
  EXPECT_EQ(typing->firstResponder(), FirstResponder{.isTextInput = true});

  typing->setAllowsKeyboardFocus(false);
  EXPECT_TRUE(handle(*typing).flags().testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_TRUE(typing->isVisible()) << "changing the flag leaves the window up";
}

TEST_F(UiQtOverlayPanel, OffersEveryKeyPressToOnKeyDownBeforeItsViews) {
  std::vector<std::string> seen;
  auto keyed = panel([&] {
    return onKeyDown(Rectangle().foregroundColor(Color::white()).frame({.width = 50, .height = 50}),
                     [&](const KeyEvent& event) {
                       seen.push_back("view " + std::to_string(event.keyCode));
                       return true;
                     });
  });
  keyed->onKeyDown = [&](const KeyEvent& event) {
    seen.push_back("panel " + std::to_string(event.keyCode));
    return event.keyCode == key::escape;
  };
  keyed->setFrame({0, 0, 50, 50});
  keyed->orderFront();
  loop_.runPending();

  send(keyed->window().widget(), QEvent::KeyPress, Qt::Key_Escape);
  send(keyed->window().widget(), QEvent::KeyPress, Qt::Key_A);
  const std::string a = std::to_string(key::a);
  EXPECT_EQ(seen, (std::vector<std::string>{"panel " + std::to_string(key::escape), "panel " + a, "view " + a}));
}

TEST_F(UiQtOverlayPanel, PassThroughFollowsTheSolidHitTestWhileShown) {
  auto solid = panel([] { return Rectangle().foregroundColor(Color::white()).frame({.width = 200, .height = 100}); });
  solid->setFrame({100, 100, 200, 100});
  solid->solidHitTest = [](Point at) { return at.x < 100 && at.y < 50; };  // the bottom-left quarter
  solid->orderFront();
  loop_.runPending();
  const auto passesThrough = [&] { return handle(*solid).flags().testFlag(Qt::WindowTransparentForInput); };

  struct Step {
    Point pointer;
    bool passthrough;
  };
  solid->setMousePassthrough(true);
  EXPECT_TRUE(solid->isTrackingMousePassthrough());
  for (const Step step : {Step{{150, 120}, false}, Step{{150, 170}, true}, Step{{250, 120}, true},
                          Step{{199, 149}, false}}) {
    pointer_ = step.pointer;
    loop_.advance(1.0 / 30);
    EXPECT_EQ(solid->mousePassthrough(), step.passthrough) << step.pointer.x << "," << step.pointer.y;
    EXPECT_EQ(passesThrough(), step.passthrough) << step.pointer.x << "," << step.pointer.y;
  }

  // A drag that began on the panel keeps the mouse wherever it goes.
  mouse(solid->window().widget(), QEvent::MouseButtonPress, {10, 90});
  pointer_ = {250, 170};
  loop_.advance(1.0 / 30);
  EXPECT_FALSE(solid->mousePassthrough());
  solid->setMousePassthrough(true);
  EXPECT_FALSE(solid->mousePassthrough());
  mouse(solid->window().widget(), QEvent::MouseButtonRelease, {10, 90});
  loop_.advance(1.0 / 30);
  EXPECT_TRUE(solid->mousePassthrough());

  solid->orderOut();
  EXPECT_EQ(loop_.activeTimers(), 0u) << "a hidden panel does not track";
  solid->orderFront();
  EXPECT_EQ(loop_.activeTimers(), 1u);
  solid->close();
  EXPECT_FALSE(solid->isTrackingMousePassthrough());
  EXPECT_EQ(loop_.activeTimers(), 0u);

  auto drawnOnly = panel();
  drawnOnly->orderFront();
  drawnOnly->startMousePassthroughTracking();
  EXPECT_EQ(loop_.activeTimers(), 0u) << "without a hit test the drawn pixels decide, with no tracking";
}

}  // namespace
}  // namespace tovix::ui
