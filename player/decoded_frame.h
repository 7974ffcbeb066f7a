#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tovix::player {

// One 8-bit plane of a decoded picture, in memory that the frame keeps alive.
struct FramePlane {
  const std::uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;

  const std::uint8_t* row(int y) const { return data + y * stride; }
};

// A decoded AV1 picture: its planes in order (luma, Cb, Cr for 4:2:0), and
// whatever owns the memory behind them.
struct DecodedFrame {
  std::vector<FramePlane> planes;
  std::shared_ptr<const void> keep;
};

}  // namespace tovix::player
