#include "platform/audio/pcm_cursor.h"

#include <gtest/gtest.h>

#include <vector>

namespace tovix::platform {
namespace {

std::shared_ptr<const PcmSound> threeStereoFrames() {
  return std::make_shared<const PcmSound>(PcmSound{48'000, 2, {1, -1, 2, -2, 3, -3}});
}

std::vector<float> readAll(PcmCursor& cursor, std::size_t count) {
  std::vector<float> out(count, 99);
  out.resize(cursor.read(out.data(), count));
  return out;
}

TEST(PcmCursor, OneShotReadsInPiecesAtItsVolumeThenFinishes) {
  PcmCursor cursor(threeStereoFrames(), 0.5, false);
  EXPECT_EQ(readAll(cursor, 4), (std::vector<float>{0.5, -0.5, 1, -1}));
  EXPECT_FALSE(cursor.finished());
  EXPECT_EQ(readAll(cursor, 4), (std::vector<float>{1.5, -1.5}));
  EXPECT_TRUE(cursor.finished());
  EXPECT_TRUE(readAll(cursor, 4).empty());
}

TEST(PcmCursor, LoopingStartsOverWithoutAGapAndNeverFinishes) {
  PcmCursor cursor(threeStereoFrames(), 1, true);
  EXPECT_EQ(readAll(cursor, 10), (std::vector<float>{1, -1, 2, -2, 3, -3, 1, -1, 2, -2}));
  EXPECT_EQ(readAll(cursor, 4), (std::vector<float>{3, -3, 1, -1}));
  EXPECT_FALSE(cursor.finished());
}

TEST(PcmCursor, ReadsWholeFramesAndClampsTheVolume) {
  struct Case {
    double volume;
    std::size_t asked;
    std::vector<float> expected;
  };
  const Case cases[] = {
      {1, 3, {1, -1}},      // half a frame is left for the next read
      {2, 2, {1, -1}},      // louder than full is full
      {-1, 2, {0, 0}},      // below silent is silent
  };
  for (const auto& c : cases) {
    PcmCursor cursor(threeStereoFrames(), c.volume, false);
    EXPECT_EQ(readAll(cursor, c.asked), c.expected) << "volume " << c.volume << " asked " << c.asked;
  }
}

}  // namespace
}  // namespace tovix::platform
