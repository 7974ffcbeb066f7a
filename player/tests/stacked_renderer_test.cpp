#include "player/stacked_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/testing/temp_folder.h"
#include "platform/thread_pool.h"
#include "player/av1_clip.h"
#include "player/av1_decoder.h"
#include "player/testing/stacked_clip_maker.h"

namespace tovix::player {
namespace {

using Pixel = RgbaImage::Pixel;

// A stacked 4:2:0 frame of 4 × 4 pixels: a 4 × 2 picture of one colour over
// a 4 × 2 mask of one luma.
struct UniformFrame {
  UniformFrame(std::uint8_t y, std::uint8_t cb, std::uint8_t cr, std::uint8_t mask)
      : luma{y, y, y, y, y, y, y, y, mask, mask, mask, mask, mask, mask, mask, mask},
        blue(4, cb),
        red(4, cr) {}

  DecodedFrame frame() const {
    return {{{luma.data(), 4, 4, 4}, {blue.data(), 2, 2, 2}, {red.data(), 2, 2, 2}}, nullptr};
  }

  std::vector<std::uint8_t> luma, blue, red;
};

bool near(const Pixel& a, const Pixel& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
         std::abs(a.a - b.a) <= tolerance;
}

std::string describe(const Pixel& p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ", " +
         std::to_string(p.a) + ")";
}

TEST(StackedRenderer, ConvertsVideoRangeColourAndPremultipliesTheMask) {
  StackedRenderer renderer;
  struct Case {
    const char* name;
    UniformFrame input;
    Pixel expected;
  } cases[] = {
      {"opaque black", {16, 128, 128, 235}, {0, 0, 0, 255}},
      {"opaque white", {235, 128, 128, 235}, {255, 255, 255, 255}},
      {"mask at 16 hides white", {235, 128, 128, 16}, {0, 0, 0, 0}},
      {"mask below 16 hides white", {235, 128, 128, 3}, {0, 0, 0, 0}},
      {"half mask halves the colour", {235, 128, 128, 126}, {128, 128, 128, 128}},
      {"pure red", {63, 102, 240, 235}, {255, 0, 0, 255}},
      {"pure blue", {32, 240, 118, 235}, {0, 0, 255, 255}},
      {"out-of-range colour is clamped before the alpha", {235, 16, 240, 126}, {128, 110, 9, 128}},
  };
  for (const auto& c : cases) {
    RgbaImage image;
    ASSERT_TRUE(renderer.render(c.input.frame(), image)) << c.name;
    ASSERT_EQ(image.width, 4);
    ASSERT_EQ(image.height, 2);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 4; ++x)
        EXPECT_TRUE(near(image.at(x, y), c.expected, 1)) << c.name << " " << describe(image.at(x, y));
    }
  }
}

TEST(StackedRenderer, RefusesFramesItCannotDrawAndLeavesNothingBehind) {
  StackedRenderer renderer;
  const UniformFrame white(235, 128, 128, 235);
  RgbaImage image;
  ASSERT_TRUE(renderer.render(white.frame(), image));
  DecodedFrame twoPlanes = white.frame();
  twoPlanes.planes.pop_back();
  DecodedFrame smallChroma = white.frame();
  smallChroma.planes[1].height = 1;
  for (const auto& frame : {twoPlanes, smallChroma, DecodedFrame{}}) {
    EXPECT_FALSE(renderer.render(frame, image));
    EXPECT_TRUE(image.at(0, 0) == (Pixel{0, 0, 0, 0}));
  }
}

TEST(StackedRenderer, AGeneratedClipShowsItsColourWhereTheMaskIsOpaqueOnly) {
  const platform::testing::TempFolder folder;
  const auto file = testing::makeStackedClip(folder.path(), {.colour = "0x3366cc", .frames = 3});
  if (!file) GTEST_SKIP() << "ffmpeg with libaom is not available";
  auto clip = std::make_shared<AV1Clip>(AV1Clip::read(*file));
  platform::ThreadPool pool(1);
  auto decoder = AV1Decoder::make(clip, pool);
  ASSERT_NE(decoder, nullptr);
  decoder->want(2);
  pool.waitUntilIdle();

  RgbaImage image;
  for (std::size_t i = 0; i < 3; ++i) {
    auto frame = decoder->take(i, static_cast<std::ptrdiff_t>(i) - 1);
    ASSERT_TRUE(frame) << i;
    ASSERT_TRUE(StackedRenderer().render(frame->second, image));
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 64);
    struct Sample {
      int x, y;
      Pixel expected;
    } samples[] = {{4, 4, {0x33, 0x66, 0xcc, 255}}, {24, 40, {0x33, 0x66, 0xcc, 255}},
                   {40, 8, {0, 0, 0, 0}},           {60, 60, {0, 0, 0, 0}}};
    for (const auto& s : samples) {
      EXPECT_TRUE(near(image.at(s.x, s.y), s.expected, 6)) << i << " at " << s.x << "," << s.y << " "
                                                             << describe(image.at(s.x, s.y));
    }
  }
}

}  // namespace
}  // namespace tovix::player
