#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "platform/manual_loop.h"
#include "ui/key_codes.h"
#include "ui/qt/qt_key_table.h"
#include "ui/qt/testing/offscreen_application.h"
#include "ui/qt/view_window.h"
#include "ui/text_field.h"
#include "ui/views.h"

namespace tovix::ui {
namespace {

TEST(UiQtKeyTable, TranslatesQtKeysAndModifiersToTheStoredCodes) {
  // Key events need the application that owns the keyboard device.
  testing::offscreenApplication();
  struct Case {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    QString text;
    KeyEvent expected;
  };
  const std::vector<Case> cases = {
      {Qt::Key_Escape, Qt::NoModifier, "\x1b", {key::escape, 0, "\x1b"}},
      {Qt::Key_Return, Qt::ShiftModifier, "\r", {key::returnKey, key::shift, "\r"}},
      {Qt::Key_A, Qt::ControlModifier, "\x01", {key::a, key::command, "\x01"}},
      {Qt::Key_V, Qt::AltModifier | Qt::MetaModifier, "v", {9, key::option | key::control, "v"}},
      {Qt::Key_Left, Qt::KeypadModifier, "", {key::left, 0, ""}},
      {Qt::Key_Eacute, Qt::NoModifier, "é", {key::unknown, 0, "é"}},
  };
  for (const Case& c : cases) {
    const KeyEvent got = keyEventFrom(QKeyEvent(QEvent::KeyPress, c.qtKey, c.modifiers, c.text));
    EXPECT_EQ(got.keyCode, c.expected.keyCode) << c.qtKey;
    EXPECT_EQ(got.modifierFlags, c.expected.modifierFlags) << c.qtKey;
    EXPECT_EQ(got.characters, c.expected.characters) << c.qtKey;
  }
}

TEST(UiQtViewWindowKeys, KeyPressesEditTheClickedFieldAndReachKeyHandlers) {
  testing::offscreenApplication();
  platform::ManualLoop loop;
  FontLibrary fonts;
  ViewRenderer renderer{fonts};
  std::string text = "ab";
  bool focused = false;
  int submits = 0;
  int escapes = 0;
  ViewWindow window(loop, renderer, [&] {
    View field = TextField({"Name", Binding<std::string>::to(text), Binding<bool>::to(focused), [&] { ++submits; }});
    return onKeyDown(field.frame({.width = 100, .height = 20}), [&](const KeyEvent& e) {
      if (e.keyCode != key::escape) return false;
      ++escapes;
      return true;
    });
  });
  window.resize({200, 100});
  window.widget().show();
  QWidget& widget = window.widget();

  const auto click = [&](QPointF at) {
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(&widget, &event);
    }
  };
  const auto press = [&](int qtKey, QString typed = {}) {
    QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier, typed);
    QCoreApplication::sendEvent(&widget, &event);
    return event.isAccepted();
  };

  EXPECT_FALSE(press(Qt::Key_X, "x")) << "no field has focus yet";
  click({100, 50});
  EXPECT_TRUE(focused);
  EXPECT_TRUE(press(Qt::Key_C, "c"));
  EXPECT_TRUE(press(Qt::Key_Left));
  EXPECT_TRUE(press(Qt::Key_Backspace, "\b"));
  EXPECT_EQ(text, "ac");
  EXPECT_TRUE(press(Qt::Key_Return, "\r"));
  EXPECT_EQ(submits, 1);
  EXPECT_TRUE(press(Qt::Key_Escape, "\x1b"));
  EXPECT_EQ(escapes, 1);
  EXPECT_EQ(text, "ac");

  loop.runPending();
  EXPECT_NE(window.tree()->find(query::text("ac")), nullptr) << "the window shows the edit";
  click({5, 5});
  EXPECT_FALSE(focused);
}

TEST(UiQtViewWindowKeys, TabAndBacktabMoveFocusBetweenFieldsAndControlVPastesTheSystemClipboard) {
  testing::offscreenApplication();
  platform::ManualLoop loop;
  FontLibrary fonts;
  ViewRenderer renderer{fonts};
  std::string first = "one";
  std::string second = "two";
  int focusedField = 0;  // 1 or 2; 0 for none
  const auto field = [&](std::string& text, int number) {
    return TextField({"",
                      Binding<std::string>::to(text),
                      {[&focusedField, number] { return focusedField == number; },
                       [&focusedField, number](bool f) {
                         if (f) {
                           focusedField = number;
                         } else if (focusedField == number) {
                           focusedField = 0;
                         }
                       }}})
        .frame({.width = 100, .height = 20});
  };
  ViewWindow window(loop, renderer, [&] { return VStack({field(first, 1), field(second, 2)}); });
  window.resize({200, 100});
  window.widget().show();
  QWidget& widget = window.widget();
  // With a second focusable widget in the window, Qt's own focus chain would
  // take Tab to move to it; the window's fields get Tab all the same.
  widget.setFocusPolicy(Qt::StrongFocus);
  QWidget focusable(&widget);
  focusable.setFocusPolicy(Qt::StrongFocus);
  focusable.show();
  const auto press = [&](int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QString typed = {}) {
    QKeyEvent event(QEvent::KeyPress, qtKey, modifiers, typed);
    QCoreApplication::sendEvent(&widget, &event);
    loop.runPending();
    return event.isAccepted();
  };
  loop.runPending();

  EXPECT_TRUE(press(Qt::Key_Tab, Qt::NoModifier, "\t"));
  EXPECT_EQ(focusedField, 1);
  EXPECT_TRUE(press(Qt::Key_Tab, Qt::NoModifier, "\t"));
  EXPECT_EQ(focusedField, 2);
  EXPECT_TRUE(press(Qt::Key_Backtab, Qt::ShiftModifier));
  EXPECT_EQ(focusedField, 1);

  QGuiApplication::clipboard()->setText("pasted\ntext");
  EXPECT_TRUE(press(Qt::Key_V, Qt::ControlModifier, "\x16"));
  EXPECT_EQ(first, "onepasted text");
  EXPECT_TRUE(press(Qt::Key_Left, Qt::ShiftModifier));
  EXPECT_TRUE(press(Qt::Key_C, Qt::ControlModifier, "\x03"));
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "t");
}

}  // namespace
}  // namespace tovix::ui
