#pragma once

#include "player/decoded_frame.h"
#include "player/rgba_image.h"

namespace tovix::player {

// Draws a decoded stacked frame: the top half's BT.709 limited-range YCbCr
// becomes RGB, the bottom half's luma becomes alpha (with the same expansion
// of 16…235 to 0…255), and the result is premultiplied. On the CPU, with
// integer tables and plain row loops.
class StackedRenderer {
 public:
  StackedRenderer();

  // Sizes `target` to the picture half (width × height / 2, rounded down) and
  // fills every pixel of it. False, with `target` cleared to transparent, for
  // a frame that is not three planes of 4:2:0.
  bool render(const DecodedFrame& frame, RgbaImage& target) const;

 private:
  // Each term of the conversion per 8-bit input, in 1/65536ths of a level.
  int luma_[256];
  int redFromCr_[256];
  int greenFromCb_[256];
  int greenFromCr_[256];
  int blueFromCb_[256];
  std::uint8_t alpha_[256];
};

}  // namespace tovix::player
