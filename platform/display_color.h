#pragma once

#include <cstdint>

namespace tovix::platform {

// A colour as a plain value, for the parts of the program that name colours
// without drawing them (an agent's accent colour). Views convert it.
struct DisplayColor {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  double opacity = 1;
  bool operator==(const DisplayColor&) const = default;
};

}  // namespace tovix::platform
