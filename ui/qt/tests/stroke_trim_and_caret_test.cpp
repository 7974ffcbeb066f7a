#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/manual_loop.h"
#include "ui/qt/testing/offscreen_application.h"
#include "ui/qt/testing/snapshot.h"
#include "ui/qt/view_window.h"
#include "ui/text_field.h"
#include "ui/views.h"
#include "ui/testing/sample_values.h"

namespace tovix::ui {
namespace {

using testing::red;

TEST(UiQtStrokeTrim, ATrimmedRingLeavesItsGapClear) {
  testing::offscreenApplication();
  FontLibrary fonts;
  ViewRenderer renderer{fonts};
  // A ring of radius 36 (to the line's middle) drawn from a tenth of the way
  // round to three quarters, clockwise from its rightmost point.
  const Shape ring = Shape{.kind = ShapeKind::circle}.trimmed(0.1, 0.75, LineCap::round);
  const QImage image =
      testing::writeSnapshot(renderer, StrokeBorder(ring, 8).foregroundColor(red).frame({.width = 80, .height = 80}),
                             {80, 80}, std::filesystem::path(TOVIX_SNAPSHOT_DIR) / "trimmed_ring.png");
  ASSERT_FALSE(image.isNull());
  const auto pixelAt = [&](double turns) {
    const double angle = turns * 2 * std::numbers::pi;  // clockwise on screen, y pointing down
    return image.pixelColor(static_cast<int>(std::lround(40 + 36 * std::cos(angle))),
                            static_cast<int>(std::lround(40 + 36 * std::sin(angle))));
  };
  EXPECT_EQ(pixelAt(0.4), QColor(255, 0, 0)) << "on the arc";
  EXPECT_EQ(pixelAt(0.7), QColor(255, 0, 0)) << "on the arc, near its end";
  EXPECT_EQ(pixelAt(0.9).alpha(), 0) << "in the gap";
  EXPECT_EQ(pixelAt(0.0).alpha(), 0) << "in the gap, past where the circle's outline starts";
  EXPECT_GT(pixelAt(0.1 - 0.01).alpha(), 0) << "the round cap reaches back over the arc's start";
}

// Columns of `image` fully inked in opaque red between rows `top` and `bottom`.
int caretColumns(const QImage& image, int top, int bottom) {
  int columns = 0;
  for (int x = 0; x < image.width(); ++x) {
    bool full = true;
    for (int y = top; y < bottom && full; ++y) {
      const QColor c = image.pixelColor(x, y);
      full = c.red() > 200 && c.green() < 60 && c.alpha() > 200;
    }
    columns += full;
  }
  return columns;
}

TEST(UiQtViewWindowCaret, TheFocusedFieldShowsItsCaretAndSelection) {
  testing::offscreenApplication();
  platform::ManualLoop loop;
  FontLibrary fonts;
  ViewRenderer renderer{fonts};
  std::string text = "hello";
  bool focused = false;
  ViewWindow window(loop, renderer, [&] {
    return TextField({.text = Binding<std::string>::to(text), .isFocused = Binding<bool>::to(focused),
                      .selectsAllOnFocus = true})
        .foregroundColor(red)
        .padding(10);
  });
  const auto frame = [&] {
    window.resize({200, 60});
    window.setNeedsRender();
    loop.runPending();
    return window.widget().grab().toImage();
  };
  window.widget().show();
  const QImage unfocused = frame();
  ASSERT_NE(window.tree(), nullptr);
  const Rect box = window.tree()->root().frame();
  const int top = static_cast<int>(std::ceil(box.y + 10)) + 1;
  const int bottom = static_cast<int>(box.y + box.height - 10) - 1;
  EXPECT_EQ(caretColumns(unfocused, top, bottom), 0) << "no caret without focus";

  focused = true;
  const QImage shown = frame();
  EXPECT_GE(caretColumns(shown, top, bottom), 1) << "the caret, in the text's colour";
  // Above the glyphs, at the top of the selected text: tinted with the text's red.
  const QColor before = unfocused.pixelColor(12, top);
  const QColor tint = shown.pixelColor(12, top);
  EXPECT_GT(tint.red() - tint.green(), before.red() - before.green() + 20) << "the selection's tint";
  EXPECT_GT(tint.green(), 60) << "a tint, not the text's full colour";
}

}  // namespace
}  // namespace tovix::ui
