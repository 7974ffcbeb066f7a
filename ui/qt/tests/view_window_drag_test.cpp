#include <gtest/gtest.h>

#include <QMouseEvent>
#include <string>
#include <vector>

#include "platform/manual_loop.h"
#include "ui/drag_gesture.h"
#include "ui/qt/testing/offscreen_application.h"
#include "ui/qt/view_window.h"
#include "ui/views.h"

namespace tovix::ui {
namespace {

TEST(UiQtViewWindowDrag, MovesWhileTheButtonIsHeldDragTheViewUnderThePress) {
  testing::offscreenApplication();
  platform::ManualLoop loop;
  FontLibrary fonts;
  ViewRenderer renderer{fonts};
  std::vector<std::string> events;
  ViewWindow window(loop, renderer, [&] {
    const auto record = [&](std::string name) {
      return [&events, name](const DragValue& v) {
        events.push_back(name + " " + std::to_string(static_cast<int>(v.translation.width)) + "," +
                         std::to_string(static_cast<int>(v.translation.height)));
      };
    };
    return onDrag(Rectangle().frame({.width = 40, .height = 40}).onTapGesture([&] { events.push_back("tap"); }),
                  {.changed = record("changed"), .ended = record("ended")});
  });
  window.resize({100, 100});
  window.widget().show();

  const auto send = [&](QEvent::Type type, QPointF at) {
    const bool held = type == QEvent::MouseMove || type == QEvent::MouseButtonPress;
    QMouseEvent event(type, at, window.widget().mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&window.widget(), &event);
  };
  send(QEvent::MouseButtonPress, {50, 50});
  send(QEvent::MouseMove, {54, 50});
  send(QEvent::MouseMove, {70, 45});
  send(QEvent::MouseMove, {90, 90});
  send(QEvent::MouseButtonRelease, {95, 90});
  EXPECT_EQ(events, (std::vector<std::string>{"changed 20,-5", "changed 40,40", "ended 45,40"}));

  events.clear();
  send(QEvent::MouseButtonPress, {50, 50});
  send(QEvent::MouseMove, {52, 51});
  send(QEvent::MouseButtonRelease, {52, 51});
  EXPECT_EQ(events, std::vector<std::string>{"tap"}) << "a press that hardly moved is a click";
}

}  // namespace
}  // namespace tovix::ui
