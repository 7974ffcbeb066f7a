#pragma once

#include <cstdint>
#include <vector>

#include "player/decoded_frame.h"
#include "player/rgba_image.h"

namespace tovix::player {

// Draws a decoded stacked frame: the top half's BT.709 limited-range YCbCr
// becomes RGB, the bottom half's luma becomes alpha (with the same expansion
// of 16…235 to 0…255), and the result is premultiplied. On the CPU, in
// fixed-point row loops that the compiler vectorises.
class StackedRenderer {
 public:
  // Sizes `target` to the picture half (width × height / 2, rounded down) and
  // fills every pixel of it. False, with `target` cleared to transparent, for
  // a frame that is not three planes of 4:2:0.
  bool render(const DecodedFrame& frame, RgbaImage& target);

 private:
  // Chroma rows widened to one sample per pixel and one output row, kept to
  // spare allocations.
  std::vector<std::uint8_t> blue_;
  std::vector<std::uint8_t> red_;
  std::vector<std::uint32_t> row_;
};

}  // namespace tovix::player
