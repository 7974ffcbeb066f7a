#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "ui/qt/testing/offscreen_application.h"
#include "ui/qt/testing/premultiplied_pixel.h"
#include "ui/qt/view_renderer.h"
#include "ui/views.h"

namespace tovix::ui {
namespace {

using Pixel = std::array<int, 4>;

constexpr Pixel redPixel{255, 0, 0, 255};
constexpr Pixel halfGreen{0, 128, 0, 128};  // premultiplied
constexpr Pixel clear{0, 0, 0, 0};

// Two pixels side by side, red and half-transparent green, in rows padded past their pixels.
struct TwoPixels {
  static constexpr std::size_t stride = 12;
  std::shared_ptr<std::vector<std::uint8_t>> bytes = std::make_shared<std::vector<std::uint8_t>>(
      std::vector<std::uint8_t>{255, 0, 0, 255, 0, 128, 0, 128, 9, 9, 9, 9});

  Bitmap bitmap(std::uint64_t version = 1) const { return {2, 1, stride, bytes->data(), bytes, version}; }
};

class UiQtBitmap : public ::testing::Test {
 protected:
  void SetUp() override { testing::offscreenApplication(); }

  DisplayList recorded(const View& view) const { return renderer_.record(renderer_.layOut(view, {40, 40})); }

  FontLibrary fonts_;
  ViewRenderer renderer_{fonts_};
};

TEST_F(UiQtBitmap, DrawsThePixelsFittedToItsFrameWithTheirAspectKeptAndClearAround) {
  const QImage image = renderer_.image(Image(TwoPixels{}.bitmap()), {40, 40});

  // Two pixels by one fill the width, 20 points tall, centred; smooth scaling blends them in the middle.
  const struct {
    int x, y;
    Pixel expected;
  } cases[] = {
      {2, 11, redPixel}, {6, 28, redPixel}, {34, 11, halfGreen}, {38, 28, halfGreen},
      {20, 8, clear}, {5, 31, clear}, {35, 1, clear},
  };
  for (const auto& c : cases) EXPECT_EQ(testing::premultipliedAt(image, c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(UiQtBitmap, ADrawingKeepsThePixelsAliveAfterTheirMakerLetsGo) {
  TwoPixels pixels;
  const DisplayList list = recorded(Image(pixels.bitmap()).padding(10));
  pixels.bytes.reset();

  QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer_.paint(painter, list);
  painter.end();
  EXPECT_EQ(testing::premultipliedAt(image, 12, 20), redPixel);
  EXPECT_EQ(testing::premultipliedAt(image, 28, 20), halfGreen);
}

TEST_F(UiQtBitmap, DrawingsDifferWhenThePixelsChangeInPlace) {
  const TwoPixels pixels;
  const DisplayList first = recorded(Image(pixels.bitmap(1)));

  EXPECT_EQ(recorded(Image(pixels.bitmap(1))).commands, first.commands);
  EXPECT_NE(recorded(Image(pixels.bitmap(2))).commands, first.commands);
  EXPECT_NE(recorded(Image(TwoPixels{}.bitmap(1))).commands, first.commands);  // other bytes
}

TEST_F(UiQtBitmap, AnEmptyBitmapDrawsNothing) {
  EXPECT_TRUE(recorded(Image(Bitmap{})).commands.empty());
}

}  // namespace
}  // namespace tovix::ui
