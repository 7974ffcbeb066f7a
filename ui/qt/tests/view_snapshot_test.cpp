#include <gtest/gtest.h>

#include <QColor>
#include <QFontDatabase>

#include "ui/qt/testing/offscreen_application.h"
#include "ui/qt/testing/snapshot.h"
#include "ui/text_style.h"
#include "ui/views.h"
#include "ui/testing/sample_values.h"

namespace tovix::ui {
namespace {

using testing::red;
using testing::blue;

class UiQtSnapshot : public ::testing::Test {
 protected:
  void SetUp() override { testing::offscreenApplication(); }

  QImage snapshot(const View& view, Size size, const std::string& name, double scale = 1) {
    QImage image = testing::writeSnapshot(renderer_, view, size,
                                          std::filesystem::path(TOVIX_SNAPSHOT_DIR) / (name + ".png"), scale);
    EXPECT_FALSE(image.isNull()) << name;
    return image;
  }

  FontLibrary fonts_;
  ViewRenderer renderer_{fonts_};
};

QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

TEST_F(UiQtSnapshot, DrawsARoundedRectangleOnAClearBackground) {
  View card = RoundedRectangle(20, true).foregroundColor(red).frame({.width = 80, .height = 60});
  QImage image = snapshot(card, {100, 80}, "red_rounded_rectangle");

  ASSERT_EQ(image.size(), QSize(100, 80));
  EXPECT_EQ(at(image, 50, 40), QColor(255, 0, 0));  // the middle
  EXPECT_EQ(at(image, 12, 40), QColor(255, 0, 0));  // just inside the left edge
  EXPECT_EQ(at(image, 11, 11).alpha(), 0) << "the rounded corner leaves the square's corner clear";
  EXPECT_EQ(at(image, 5, 40).alpha(), 0) << "outside the frame";
}

TEST_F(UiQtSnapshot, OpacityClipBorderAndScaleShowInThePixels) {
  View view = HStack({
      Rectangle().foregroundColor(blue).frame({.width = 40, .height = 40}).opacity(0.5),
      Rectangle().foregroundColor(red).frame({.width = 40, .height = 40}).clipShape({ShapeKind::circle}),
      StrokeBorder({ShapeKind::rectangle}, 4).foregroundColor(blue).frame({.width = 40, .height = 40}),
  });
  QImage image = snapshot(view, {140, 40}, "effects", 2);

  ASSERT_EQ(image.size(), QSize(280, 80)) << "two pixels to a point";
  EXPECT_NEAR(at(image, 40, 40).alphaF(), 0.5, 0.02);
  EXPECT_EQ(at(image, 138, 40), QColor(255, 0, 0)) << "the circle's middle";
  EXPECT_EQ(at(image, 102, 2).alpha(), 0) << "the clipped corner";
  EXPECT_EQ(at(image, 200, 40), QColor(0, 0, 255)) << "the border";
  EXPECT_EQ(at(image, 256, 40).alpha(), 0) << "inside the border";
}

TEST_F(UiQtSnapshot, TextAndShadowsLeaveInkWhereTheyAreLaidOut) {
  View view = VStack({
      Text("Tovix").font({"", 24, FontWeight::bold}).foregroundColor(blue),
      Rectangle().foregroundColor(red).frame({.width = 40, .height = 20}).shadow(Color::black(), 2, 0, 10),
  });
  QImage image = snapshot(view, {120, 100}, "text_and_shadow");

  int inked = 0;
  for (int y = 0; y < 45; ++y) {
    for (int x = 0; x < image.width(); ++x) inked += at(image, x, y).blue() > 128 && at(image, x, y).alpha() > 128;
  }
  EXPECT_GT(inked, 30) << "the text's glyphs";
  // Below the rectangle, where only its shadow reaches.
  const QColor rect = at(image, 60, 70);
  EXPECT_EQ(rect, QColor(255, 0, 0));
  int shadowRow = -1;
  for (int y = 100 - 1; y > 70; --y) {
    if (at(image, 60, y).alpha() > 64 && at(image, 60, y).red() < 64) shadowRow = y;
  }
  EXPECT_GT(shadowRow, 70) << "a dark shadow below the rectangle";
}

TEST_F(UiQtSnapshot, TrackedTextIsDrawnAsWideAsItIsLaidOut) {
  const auto line = [](double spacing) {
    return Text("IIIIII").font({"", 20}).foregroundColor(blue).environment(tracking, spacing);
  };
  QImage image = snapshot(VStack({.alignment = HorizontalAlignment::leading, .spacing = 20}, {line(0), line(8)})
                              .frame({.width = 200, .height = 80, .alignment = Alignment::topLeading()}),
                          {200, 80}, "tracked_text");

  // The rightmost inked column of the rows [top, bottom).
  const auto inkEnd = [&](int top, int bottom) {
    int end = -1;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (at(image, x, y).alpha() > 128) end = std::max(end, x);
      }
    }
    return end;
  };
  const int plain = inkEnd(0, 34);
  const int tracked = inkEnd(34, 80);
  ASSERT_GT(plain, 0);
  EXPECT_GT(tracked - plain, 5 * 8 - 6) << "the five gaps between six letters widen by the tracking";
}

TEST_F(UiQtSnapshot, AMappedSymbolDrawsItsIconInsteadOfThePlaceholder) {
  if (!QFontDatabase::hasFamily("Material Icons")) GTEST_SKIP() << "the Material Icons font is not installed";
  const auto symbol = [](const std::string& name) {
    return Symbol(name).font({"", 32}).foregroundColor(red).frame({.width = 40, .height = 40});
  };
  QImage image = snapshot(HStack({.spacing = 0}, {symbol("stop.fill"), symbol("no.such.symbol")}), {80, 40},
                          "symbol_icon");

  EXPECT_EQ(at(image, 20, 20), QColor(255, 0, 0)) << "the filled square icon covers the middle";
  EXPECT_EQ(at(image, 60, 20).alpha(), 0) << "an unmapped symbol keeps the outlined placeholder";
  int outline = 0;
  for (int x = 40; x < 80; ++x) outline += at(image, x, 20).alpha() > 0;
  EXPECT_GT(outline, 0) << "the placeholder's outline";
}

}  // namespace
}  // namespace tovix::ui
