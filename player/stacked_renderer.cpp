#include "player/stacked_renderer.h"

#include <algorithm>
#include <cmath>

namespace tovix::player {
namespace {

constexpr double kLumaScale = 1.164384;
constexpr double kScale = 65536.0;

int fixed(double levels) { return static_cast<int>(std::lround(levels * kScale)); }

std::uint8_t toLevel(int value) { return static_cast<std::uint8_t>(std::clamp((value + 32768) >> 16, 0, 255)); }

// c × a / 255, rounded.
std::uint8_t premultiply(std::uint8_t c, std::uint8_t a) {
  const unsigned product = unsigned{c} * a + 128;
  return static_cast<std::uint8_t>((product + (product >> 8)) >> 8);
}

bool isStacked420(const DecodedFrame& frame) {
  if (frame.planes.size() != 3) return false;
  const auto& y = frame.planes[0];
  for (const auto& chroma : {frame.planes[1], frame.planes[2]}) {
    if (!chroma.data || chroma.width < (y.width + 1) / 2 || chroma.height < (y.height + 1) / 2) return false;
  }
  return y.data && y.width > 0 && y.height >= 2;
}

}  // namespace

StackedRenderer::StackedRenderer() {
  for (int v = 0; v < 256; ++v) {
    const double luma = (v - 16) * kLumaScale;
    const double chroma = v - 128;
    luma_[v] = fixed(luma);
    redFromCr_[v] = fixed(1.792741 * chroma);
    greenFromCb_[v] = fixed(-0.213249 * chroma);
    greenFromCr_[v] = fixed(-0.532909 * chroma);
    blueFromCb_[v] = fixed(2.112402 * chroma);
    alpha_[v] = static_cast<std::uint8_t>(std::clamp<long>(std::lround(luma), 0, 255));
  }
}

bool StackedRenderer::render(const DecodedFrame& frame, RgbaImage& target) const {
  if (!isStacked420(frame)) {
    target.clear(target.width, target.height);
    return false;
  }
  const FramePlane& y = frame.planes[0];
  const FramePlane& cb = frame.planes[1];
  const FramePlane& cr = frame.planes[2];
  const int width = y.width;
  const int height = y.height / 2;
  target.clear(width, height);
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* luma = y.row(row);
    const std::uint8_t* mask = y.row(row + height);
    const std::uint8_t* blue = cb.row(row / 2);
    const std::uint8_t* red = cr.row(row / 2);
    std::uint8_t* out = target.row(row);
    for (int x = 0; x < width; ++x, out += 4) {
      const std::uint8_t a = alpha_[mask[x]];
      const int l = luma_[luma[x]];
      const int u = blue[x / 2];
      const int v = red[x / 2];
      out[0] = premultiply(toLevel(l + redFromCr_[v]), a);
      out[1] = premultiply(toLevel(l + greenFromCb_[u] + greenFromCr_[v]), a);
      out[2] = premultiply(toLevel(l + blueFromCb_[u]), a);
      out[3] = a;
    }
  }
  return true;
}

}  // namespace tovix::player
