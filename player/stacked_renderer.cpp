#include "player/stacked_renderer.h"

#include <algorithm>
#include <cstring>

namespace tovix::player {
namespace {

// BT.709 video-range factors in 1/65536ths.
constexpr int kLuma = 76309;         // 1.164384
constexpr int kRedFromCr = 117489;   // 1.792741
constexpr int kGreenFromCb = 13975;  // 0.213249
constexpr int kGreenFromCr = 34925;  // 0.532909
constexpr int kBlueFromCb = 138438;  // 2.112402
constexpr int kHalf = 1 << 15;

inline std::uint32_t level(int fixed) { return static_cast<std::uint32_t>(std::clamp((fixed + kHalf) >> 16, 0, 255)); }

// c × a / 255, rounded.
inline std::uint32_t premultiply(std::uint32_t c, std::uint32_t a) {
  const std::uint32_t product = c * a + 128;
  return (product + (product >> 8)) >> 8;
}

// One output row from full-width luma, mask and chroma rows. Branch-free
// integer work on contiguous arrays, so it vectorises; AVX2 where the
// processor has it.
__attribute__((target_clones("avx2", "default"))) void compositeRow(
    const std::uint8_t* __restrict luma, const std::uint8_t* __restrict mask, const std::uint8_t* __restrict blue,
    const std::uint8_t* __restrict red, std::uint32_t* __restrict out, int width) {
  for (int x = 0; x < width; ++x) {
    const int y = (luma[x] - 16) * kLuma;
    const int u = blue[x] - 128;
    const int v = red[x] - 128;
    const std::uint32_t a = level((mask[x] - 16) * kLuma);
    const std::uint32_t r = premultiply(level(y + kRedFromCr * v), a);
    const std::uint32_t g = premultiply(level(y - kGreenFromCb * u - kGreenFromCr * v), a);
    const std::uint32_t b = premultiply(level(y + kBlueFromCb * u), a);
    out[x] = r | g << 8 | b << 16 | a << 24;
  }
}

void widen(const std::uint8_t* half, std::uint8_t* full, int width) {
  for (int x = 0; x < width; ++x) full[x] = half[x / 2];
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

bool StackedRenderer::render(const DecodedFrame& frame, RgbaImage& target) {
  if (!isStacked420(frame)) {
    target.clear(target.width, target.height);
    return false;
  }
  const FramePlane& y = frame.planes[0];
  const FramePlane& cb = frame.planes[1];
  const FramePlane& cr = frame.planes[2];
  const int width = y.width;
  const int height = y.height / 2;
  target.resize(width, height);
  blue_.resize(width);
  red_.resize(width);
  row_.resize(width);
  for (int r = 0; r < height; ++r) {
    if (r % 2 == 0) {
      widen(cb.row(r / 2), blue_.data(), width);
      widen(cr.row(r / 2), red_.data(), width);
    }
    compositeRow(y.row(r), y.row(r + height), blue_.data(), red_.data(), row_.data(), width);
    // Little-endian: each pixel's bytes land as R, G, B, A.
    std::memcpy(target.row(r), row_.data(), row_.size() * 4);
  }
  return true;
}

}  // namespace tovix::player
