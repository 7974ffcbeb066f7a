#include "player/rgba_image.h"

namespace tovix::player {

void RgbaImage::clear(int newWidth, int newHeight) {
  width = newWidth;
  height = newHeight;
  pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
}

void RgbaImage::resize(int newWidth, int newHeight) {
  width = newWidth;
  height = newHeight;
  pixels.resize(static_cast<std::size_t>(width) * height * 4);
}

RgbaImage::Pixel RgbaImage::at(int x, int y) const {
  const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace tovix::player
