#pragma once

#include <QImage>
#include <array>
#include <cstdint>

namespace tovix::ui::testing {

// The bytes R, G, B, A of the pixel at (x, y), premultiplied, whatever the image's format.
inline std::array<int, 4> premultipliedAt(const QImage& image, int x, int y) {
  const QImage pixel = image.copy(x, y, 1, 1).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
  const std::uint8_t* bytes = pixel.constBits();
  return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

}  // namespace tovix::ui::testing
