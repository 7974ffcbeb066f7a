#include "ui/qt/alpha_region.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <functional>

namespace tovix::ui {
namespace {

// Every pixel with alpha as a square of its own.
QRegion pixelByPixel(const QImage& image) {
  QRegion region;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) > 0) region += QRect(x, y, 1, 1);
    }
  }
  return region;
}

TEST(UiQtAlphaRegion, HoldsExactlyThePixelsWithAnyAlpha) {
  const struct {
    const char* name;
    std::function<void(QPainter&)> draw;
  } cases[] = {
      {"nothing", [](QPainter&) {}},
      {"everything", [](QPainter& p) { p.fillRect(0, 0, 24, 16, Qt::red); }},
      {"a ring with a hole", [](QPainter& p) {
         p.fillRect(2, 2, 12, 10, Qt::blue);
         p.setCompositionMode(QPainter::CompositionMode_Clear);
         p.fillRect(5, 5, 4, 3, Qt::transparent);
       }},
      {"two blobs side by side and one below", [](QPainter& p) {
         p.fillRect(1, 1, 3, 4, Qt::green);
         p.fillRect(10, 2, 5, 2, Qt::green);
         p.fillRect(4, 9, 20, 7, Qt::green);
       }},
      {"one barely visible pixel in a corner", [](QPainter& p) { p.fillRect(23, 15, 1, 1, QColor(0, 0, 0, 1)); }},
      {"an antialiased circle", [](QPainter& p) {
         p.setRenderHint(QPainter::Antialiasing);
         p.setBrush(Qt::black);
         p.drawEllipse(QRectF(3.3, 2.7, 15.1, 11.6));
       }},
  };
  for (const auto& c : cases) {
    QImage image(24, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      c.draw(painter);
    }
    const QRegion expected = pixelByPixel(image);
    const QRegion region = alphaRegion(image);
    EXPECT_TRUE((region ^ expected).isEmpty()) << c.name;
    EXPECT_EQ(region.isEmpty(), expected.isEmpty()) << c.name;
  }
}

}  // namespace
}  // namespace tovix::ui
