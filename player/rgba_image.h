#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tovix::player {

// An 8-bit image with premultiplied alpha, rows packed, bytes R, G, B, A.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  struct Pixel {
    std::uint8_t r, g, b, a;
    bool operator==(const Pixel&) const = default;
  };

  // Makes the image `width` × `height`, every pixel transparent.
  void clear(int width, int height);
  // Makes the image `width` × `height` for a writer that fills every pixel:
  // what the pixels hold until then is left as it is.
  void resize(int width, int height);
  std::uint8_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }
  Pixel at(int x, int y) const;
};

}  // namespace tovix::player
