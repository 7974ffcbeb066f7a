#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/effects.h"
#include "ui/qt/testing/offscreen_application.h"
#include "ui/qt/view_renderer.h"
#include "ui/views.h"
#include "ui/testing/sample_values.h"

namespace tovix::ui {
namespace {

using testing::red;
using testing::blue;

// Each channel within one step of `wanted`.
::testing::AssertionResult near(const QColor& seen, const QColor& wanted) {
  const auto close = [](int a, int b) { return std::abs(a - b) <= 1; };
  if (close(seen.red(), wanted.red()) && close(seen.green(), wanted.green()) && close(seen.blue(), wanted.blue()) &&
      close(seen.alpha(), wanted.alpha())) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "saw rgba(" << seen.red() << ", " << seen.green() << ", " << seen.blue()
                                       << ", " << seen.alpha() << ")";
}

TEST(UiQtColorFilter, RecoloursOnlyWhatItWraps) {
  testing::offscreenApplication();
  FontLibrary fonts;
  const ViewRenderer renderer{fonts};
  // The grey of pure red has its luminance, 0.2126 of full.
  const QColor greyOfRed(54, 54, 54);
  struct Case {
    std::string name;
    View filtered;
    QColor seen;
  };
  const View square = Rectangle().foregroundColor(red);
  const std::vector<Case> cases = {
      {"fully grey", grayscale(square, 1), greyOfRed},
      {"half grey", grayscale(square, 0.5), QColor(155, 27, 27)},
      {"not grey", grayscale(square, 0), QColor(255, 0, 0)},
      {"inverted", colorInvert(square), QColor(0, 255, 255)},
      {"inverted, half transparent", colorInvert(square.opacity(0.5)), QColor(0, 255, 255, 128)},
      {"inverted then grey", grayscale(colorInvert(square), 1), QColor(201, 201, 201)},
  };
  for (const double scale : {1.0, 2.0}) {
    for (const Case& c : cases) {
      const View pair = HStack({.spacing = 0}, {c.filtered, Rectangle().foregroundColor(blue)});
      const QImage image = renderer.image(pair.frame({.width = 40, .height = 20}), {40, 20}, scale);
      EXPECT_TRUE(near(image.pixelColor(static_cast<int>(10 * scale), static_cast<int>(10 * scale)), c.seen))
          << c.name << " at scale " << scale;
      EXPECT_TRUE(near(image.pixelColor(static_cast<int>(30 * scale), static_cast<int>(10 * scale)), QColor(0, 0, 255)))
          << c.name << ": the neighbour keeps its colour";
    }
  }
}

}  // namespace
}  // namespace tovix::ui
