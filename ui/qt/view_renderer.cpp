#include "ui/qt/view_renderer.h"

#include <cmath>

namespace tovix::ui {

QImage ViewRenderer::image(const View& view, Size size, double scale, const Environment& environment) const {
  QImage image(static_cast<int>(std::ceil(size.width * scale)), static_cast<int>(std::ceil(size.height * scale)),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  paint(painter, record(layOut(view, size, environment)));
  return image;
}

}  // namespace tovix::ui
