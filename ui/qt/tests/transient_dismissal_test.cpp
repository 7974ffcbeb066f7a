#include "ui/qt/transient_dismissal.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QWidget>
#include <functional>
#include <string>

#include "ui/qt/screen_space.h"
#include "ui/qt/testing/offscreen_application.h"

namespace tovix::ui {
namespace {

class HeardPresses : public platform::PointerIntentSource {
 public:
  // `at` in Qt's global coordinates.
  void pressAt(QPoint at) {
    const Point point = ScreenSpace::ofPrimaryScreen().pointFromQt(at);
    report({{point.x, point.y}, 1});
  }
};

TEST(UiQtTransientDismissal, HidesTheWindowOnWhatClosesAMenuAndOnNothingElse) {
  testing::offscreenApplication();
  const QRect frame(100, 100, 200, 150);
  const QRect spared(400, 0, 24, 24);
  const auto key = [](QWidget& window, Qt::Key code) {
    QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
  };
  const auto deactivate = [](QWidget& window) {
    QEvent event(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&window, &event);
  };
  const struct {
    const char* what;
    std::function<void(QWidget&, HeardPresses&)> happens;
    bool staysOpen;
  } cases[] = {
      {"a press inside", [&](QWidget&, HeardPresses& presses) { presses.pressAt(frame.center()); }, true},
      {"a press on its edge", [&](QWidget&, HeardPresses& presses) { presses.pressAt(frame.bottomRight()); }, true},
      {"a press outside", [&](QWidget&, HeardPresses& presses) { presses.pressAt({50, 50}); }, false},
      {"a press just past its edge", [&](QWidget&, HeardPresses& presses) { presses.pressAt({300, 120}); }, false},
      {"a press where it is spared", [&](QWidget&, HeardPresses& presses) { presses.pressAt(spared.center()); }, true},
      {"Escape", [&](QWidget& window, HeardPresses&) { key(window, Qt::Key_Escape); }, false},
      {"another key", [&](QWidget& window, HeardPresses&) { key(window, Qt::Key_Q); }, true},
      {"losing the keyboard", [&](QWidget& window, HeardPresses&) { deactivate(window); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    window.setGeometry(frame);
    window.show();
    HeardPresses presses;
    TransientDismissal dismissal(window, &presses, [&](QPoint at) { return spared.contains(at); });
    c.happens(window, presses);
    EXPECT_EQ(window.isVisible(), c.staysOpen);
  }
}

TEST(UiQtTransientDismissal, StopsListeningWhenItEnds) {
  testing::offscreenApplication();
  HeardPresses presses;
  auto window = std::make_unique<QWidget>(nullptr, Qt::Tool);
  window->setGeometry(100, 100, 50, 50);
  window->show();
  {
    TransientDismissal dismissal(*window, &presses, {});
    presses.pressAt({10, 10});
    EXPECT_FALSE(window->isVisible());
  }
  window->show();
  presses.pressAt({10, 10});
  EXPECT_TRUE(window->isVisible()) << "the dismissal stops listening when it ends";
}

}  // namespace
}  // namespace tovix::ui
