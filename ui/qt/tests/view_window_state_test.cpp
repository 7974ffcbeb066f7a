#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <numbers>
#include <string>

#include "platform/manual_loop.h"
#include "ui/effects.h"
#include "ui/qt/testing/offscreen_application.h"
#include "ui/qt/view_window.h"
#include "ui/query.h"
#include "ui/scroll_view.h"
#include "ui/state.h"
#include "ui/views.h"

namespace tovix::ui {
namespace {

class UiQtViewWindowState : public ::testing::Test {
 protected:
  void SetUp() override { testing::offscreenApplication(); }

  std::unique_ptr<ViewWindow> open(std::function<View()> body, Size size = {200, 100}) {
    auto window = std::make_unique<ViewWindow>(loop_, renderer_, std::move(body));
    window->resize(size);
    window->widget().show();
    return window;
  }

  void wheel(QWidget& widget, QPointF at, QPoint angle, QPoint pixels = {}) {
    QWheelEvent event(at, widget.mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(&widget, &event);
  }

  platform::ManualLoop loop_;
  FontLibrary fonts_;
  ViewRenderer renderer_{fonts_};
};

TEST_F(UiQtViewWindowState, AViewSettingItsStateIsDrawnAgainOnTheNextTurn) {
  auto window = open([] {
    return WithState<int>(0, [](const State<int>& count) {
      return Text("count " + std::to_string(*count)).onAppear([count] { count.set(*count + 1); });
    });
  });
  EXPECT_NE(window->tree()->find(query::text("count 0")), nullptr);
  loop_.runPending();
  EXPECT_NE(window->tree()->find(query::text("count 1")), nullptr) << "appeared once, drawn again once";
  EXPECT_FALSE(loop_.hasPending());
}

TEST_F(UiQtViewWindowState, TheWheelAndTheTouchpadScrollTheAreaUnderThePointer) {
  auto window = open([] {
    std::vector<View> rows;
    for (int i = 0; i < 10; ++i) rows.push_back(Rectangle().frame({.height = 50}).id("row" + std::to_string(i)));
    return ScrollView(VStack({.spacing = 0}, std::move(rows)));
  });
  const auto top = [&] { return window->tree()->find(query::id("row0"))->frame().y; };
  wheel(window->widget(), {100, 50}, {0, -120});
  loop_.runPending();
  EXPECT_EQ(top(), -48) << "one notch down";
  wheel(window->widget(), {100, 50}, {0, 120}, {0, 10});
  loop_.runPending();
  EXPECT_EQ(top(), -38) << "a touchpad's points";
  wheel(window->widget(), {100, 50}, {0, -120 * 100});
  loop_.runPending();
  EXPECT_EQ(top(), -400) << "stops at the end";
}

TEST_F(UiQtViewWindowState, RestingOnAViewWithHelpShowsItAsATooltip) {
  auto window = open([] { return Rectangle().frame({.width = 50, .height = 50}).help("Claude Code"); });
  const QPoint inside = window->widget().rect().center();
  QHelpEvent event(QEvent::ToolTip, inside, window->widget().mapToGlobal(inside));
  QCoreApplication::sendEvent(&window->widget(), &event);
  EXPECT_EQ(QToolTip::text(), "Claude Code");
  QHelpEvent outside(QEvent::ToolTip, {2, 2}, window->widget().mapToGlobal(QPoint{2, 2}));
  QCoreApplication::sendEvent(&window->widget(), &outside);
  EXPECT_FALSE(outside.isAccepted()) << "nothing to show there";
}

TEST_F(UiQtViewWindowState, AViewTurnsOnItsOwnWhileTheRestOfTheWindowChanges) {
  platform::Signal<> changed;
  int label = 0;
  auto window = open([&] {
    const View ring = WithState<bool>(false, [](const State<bool>& turning) {
      const View turned =
          rotationEffect(Rectangle().frame({.width = 20, .height = 20}), *turning ? std::numbers::pi : 0);
      return animation(turned, Animation::linear(1).repeatForever(), *turning ? "on" : "off").onAppear([turning] {
        turning.set(true);
      });
    });
    return HStack({ring, Text(std::to_string(label))});
  });
  window->watch(changed);
  loop_.runPending();
  const auto angle = [&] {
    for (const auto& command : window->drawing().commands) {
      if (const auto* r = std::get_if<draw::PushRotation>(&command)) return r->radians;
    }
    return -1.0;
  };
  loop_.advance(0.25);
  EXPECT_NEAR(angle(), std::numbers::pi / 4, 0.1);
  label = 1;
  changed.emit();
  loop_.advance(0.25);
  EXPECT_NEAR(angle(), std::numbers::pi / 2, 0.1) << "another change does not stop or restart it";
  EXPECT_NE(window->tree()->find(query::text("1")), nullptr);
}

}  // namespace
}  // namespace tovix::ui
