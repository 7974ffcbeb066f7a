#include "ui/qt/view_window.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <string>
#include <vector>

#include "platform/manual_loop.h"
#include "ui/qt/popover.h"
#include "ui/qt/sheet.h"
#include "ui/qt/testing/offscreen_application.h"
#include "ui/qt/tray_panel.h"
#include "ui/views.h"

namespace tovix::ui {
namespace {

class UiQtViewWindow : public ::testing::Test {
 protected:
  void SetUp() override { testing::offscreenApplication(); }

  void click(QWidget& widget, QPointF at) {
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(&widget, &event);
    }
  }

  platform::ManualLoop loop_;
  FontLibrary fonts_;
  ViewRenderer renderer_{fonts_};
};

TEST_F(UiQtViewWindow, RendersOnceOnTheNextTurnAfterTheSignalsItWatchesFire) {
  platform::Observable<int> count(0);
  platform::Signal<> other;
  int renders = 0;
  ViewWindow window(loop_, renderer_, [&] {
    ++renders;
    return Text(std::to_string(count.get()));
  });
  window.watch(other);
  window.resize({200, 100});
  window.widget().show();
  ASSERT_NE(window.tree(), nullptr) << "laid out when first shown";
  const int afterShow = renders;

  count.set(1);
  count.set(2);
  other.emit();
  EXPECT_EQ(renders, afterShow) << "not while the signals fire";
  loop_.runPending();
  EXPECT_EQ(renders, afterShow + 1);
  EXPECT_NE(window.tree()->find(query::text("2")), nullptr);
  count.set(2);
  EXPECT_FALSE(loop_.hasPending()) << "an equal value changes nothing";
}

TEST_F(UiQtViewWindow, AClickRunsTheTapAtThatPoint) {
  int taps = 0;
  ViewWindow window(loop_, renderer_, [&] {
    return Rectangle().frame({.width = 20, .height = 20}).onTapGesture([&] { ++taps; });
  });
  window.resize({100, 100});
  window.widget().show();

  click(window.widget(), {50, 50});
  click(window.widget(), {5, 5});
  EXPECT_EQ(taps, 1);
}

TEST_F(UiQtViewWindow, PointerMovesAndPressesReachTheHoverAndPressHandlers) {
  std::vector<std::string> events;
  int taps = 0;
  ViewWindow window(loop_, renderer_, [&] {
    return Rectangle()
        .frame({.width = 20, .height = 20})
        .onTapGesture([&] { ++taps; })
        .onHover([&](bool on) { events.push_back(on ? "hover" : "unhover"); })
        .onPress([&](bool on) { events.push_back(on ? "press" : "unpress"); });
  });
  window.resize({100, 100});
  window.widget().show();

  const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, window.widget().mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&window.widget(), &event);
  };
  send(QEvent::MouseMove, {5, 5}, Qt::NoButton);
  send(QEvent::MouseMove, {50, 50}, Qt::NoButton);
  send(QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, {50, 50}, Qt::NoButton);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&window.widget(), &leave);

  EXPECT_EQ(events, (std::vector<std::string>{"hover", "press", "unpress", "unhover"}));
  EXPECT_EQ(taps, 1);
}

TEST_F(UiQtViewWindow, TrayPanelIsAPlainWindowWhereThereIsNoTray) {
  ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "the offscreen platform has no tray";
  TrayPanel tray(loop_, renderer_, [] { return Text("Agents"); }, {300, 200}, QIcon());
  tray.show();

  EXPECT_FALSE(tray.hasTray());
  EXPECT_TRUE(tray.panel().widget().isVisible());
  EXPECT_EQ(tray.panel().size(), (Size{300, 200}));
  ASSERT_NE(tray.panel().tree(), nullptr);
  EXPECT_NE(tray.panel().tree()->find(query::text("Agents")), nullptr);
}

TEST_F(UiQtViewWindow, PopoversOpenBelowTheirAnchorOrAboveItAtTheScreensBottom) {
  ViewWindow parent(loop_, renderer_, [] { return Text("Dashboard"); });
  parent.resize({400, 300});
  parent.widget().move(100, 100);
  parent.widget().show();
  Popover popover(loop_, renderer_, [] { return Text("Details"); }, {120, 80});
  const QRect screen = parent.widget().screen()->availableGeometry();

  popover.show(parent.widget(), {20, 40, 60, 20});
  const QPoint parentOrigin = parent.widget().mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(popover.window().widget().geometry(), QRect(parentOrigin + QPoint(50 - 60, 60), QSize(120, 80)));
  EXPECT_TRUE(popover.window().widget().windowFlags().testFlag(Qt::Popup));
  popover.close();

  const double nearBottom = screen.bottom() + 1 - parentOrigin.y() - 30;
  popover.show(parent.widget(), {20, nearBottom, 60, 20});
  EXPECT_EQ(popover.window().widget().geometry().bottom() + 1, parentOrigin.y() + static_cast<int>(nearBottom));
  popover.close();
  EXPECT_FALSE(popover.window().widget().isVisible());
}

// A popup hears every press while it is open, outside it too, and every key.
TEST_F(UiQtViewWindow, PopoversCloseOnAPressOutsideThemAndOnEscapeAsMenusDo) {
  ViewWindow parent(loop_, renderer_, [] { return Text("Dashboard"); });
  parent.resize({400, 300});
  parent.widget().show();
  Popover popover(loop_, renderer_, [] { return Text("Details"); }, {120, 80});
  QWidget& widget = popover.window().widget();
  const auto press = [&widget](QPointF at) {
    QMouseEvent event(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
  };
  const auto key = [&widget](Qt::Key code, const char* text) {
    QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&widget, &event);
  };

  popover.show(parent.widget(), {20, 40, 60, 20});
  press({60, 40});
  key(Qt::Key_A, "a");
  EXPECT_TRUE(widget.isVisible()) << "a press inside and a key no view takes keep it open";
  EXPECT_EQ(QApplication::activePopupWidget(), &widget);
  press({-30, 40});
  EXPECT_FALSE(widget.isVisible()) << "a press outside closes it";
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "and lets go of the pointer";

  popover.show(parent.widget(), {20, 40, 60, 20});
  key(Qt::Key_Escape, "\x1b");
  EXPECT_FALSE(widget.isVisible()) << "Escape closes it";
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(UiQtViewWindow, SheetsSitCentredAtTheTopOfTheirParentAndBlockIt) {
  ViewWindow parent(loop_, renderer_, [] { return Text("Dashboard"); });
  parent.resize({400, 300});
  parent.widget().show();
  Sheet sheet(loop_, renderer_, [] { return Text("Sign in"); }, {200, 150});
  sheet.show(parent.widget());

  QWidget& widget = sheet.window().widget();
  const QPoint parentOrigin = parent.widget().mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(widget.geometry(), QRect(parentOrigin + QPoint(100, 0), QSize(200, 150)));
  EXPECT_EQ(widget.windowHandle()->transientParent(), parent.widget().windowHandle());
  EXPECT_EQ(QApplication::activeModalWidget(), &widget);
  sheet.dismiss();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace tovix::ui
