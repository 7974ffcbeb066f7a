#include "player/av1_decoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "platform/manual_loop.h"
#include "platform/testing/temp_folder.h"
#include "platform/thread_pool.h"
#include "player/av1_error.h"
#include "player/software_av1.h"
#include "player/testing/stacked_clip_maker.h"

namespace tovix::player {
namespace {

// A backend whose pictures name the sample they came from (in the luma
// plane's width), and which fails or stays silent on chosen samples.
struct FakeBackend final : AV1Backend {
  struct Log {
    std::vector<int> decoded;
    int flushes = 0;
    std::set<int> failing;
    std::set<int> silent;
    // Runs while a sample decodes, as the main thread might.
    std::function<void(int)> during;
  };
  explicit FakeBackend(std::shared_ptr<Log> log) : log(std::move(log)) {}

  std::optional<DecodedFrame> decode(const std::vector<std::uint8_t>& sample,
                                     const std::vector<std::uint8_t>&) override {
    const int index = sample.at(0);
    log->decoded.push_back(index);
    if (log->during) log->during(index);
    if (log->failing.count(index)) throw AV1Exception(AV1Error::decoder);
    if (log->silent.count(index)) return std::nullopt;
    return DecodedFrame{{FramePlane{nullptr, index, 1, 0}}, nullptr};
  }
  void flush() override { ++log->flushes; }

  std::shared_ptr<Log> log;
};

std::shared_ptr<AV1Clip> clipOf(int frames) {
  auto clip = std::make_shared<AV1Clip>();
  for (int i = 0; i < frames; ++i) {
    clip->frames.push_back({static_cast<std::uint8_t>(i)});
    clip->times.push_back(i * 0.1);
  }
  return clip;
}

// The decoder's queue runs on a manual loop: nothing decodes until the test
// runs it.
struct DecoderRig {
  explicit DecoderRig(int frames = 8)
      : log(std::make_shared<FakeBackend::Log>()),
        decoder(clipOf(frames), std::make_unique<FakeBackend>(log), loop) {}

  std::optional<std::size_t> take(std::size_t target, std::ptrdiff_t last) {
    auto taken = decoder.take(target, last);
    if (!taken) return std::nullopt;
    EXPECT_EQ(taken->second.planes.at(0).width, static_cast<int>(taken->first));
    return taken->first;
  }

  platform::ManualLoop loop;
  std::shared_ptr<FakeBackend::Log> log;
  AV1Decoder decoder;
};

TEST(AV1Decoder, DecodesInOrderUpToTheWantedFrameClampedToTheClip) {
  DecoderRig rig(5);
  rig.decoder.want(2);
  rig.loop.runPending();
  EXPECT_EQ(rig.log->decoded, (std::vector<int>{0, 1, 2}));
  rig.decoder.want(1);
  rig.loop.runPending();
  EXPECT_EQ(rig.log->decoded.size(), 3u) << "asking for less changes nothing";
  rig.decoder.want(99);
  rig.loop.runPending();
  EXPECT_EQ(rig.log->decoded, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(AV1Decoder, TakeHandsOverTheNewestDueFrameAndDropsOlderOnes) {
  DecoderRig rig;
  rig.log->silent = {1};
  rig.decoder.want(5);
  rig.loop.runPending();
  EXPECT_EQ(rig.take(1, 0), std::nullopt) << "sample 1 gave no picture";
  EXPECT_EQ(rig.take(4, 2), 4u);
  EXPECT_EQ(rig.take(4, 2), std::nullopt) << "0, 2, 3 and 4 are gone";
  EXPECT_EQ(rig.take(99, 4), 5u);
  EXPECT_EQ(rig.take(99, -1), std::nullopt);
}

TEST(AV1Decoder, AResetDuringADecodeDiscardsItFlushesAndStartsAtTheFirstSample) {
  DecoderRig rig;
  rig.log->during = [&rig](int index) {
    if (index != 1 || rig.log->flushes > 0) return;
    rig.decoder.reset();
    rig.decoder.want(2);
  };
  rig.decoder.want(3);
  rig.loop.runPending();
  EXPECT_EQ(rig.log->flushes, 1);
  EXPECT_EQ(rig.log->decoded, (std::vector<int>{0, 1, 0, 1, 2}));
  EXPECT_EQ(rig.take(99, -1), 2u);
  EXPECT_EQ(rig.take(99, -1), std::nullopt) << "frame 0 of the old generation was dropped by the reset";
}

TEST(AV1Decoder, AFailureStopsDecodingForGood) {
  DecoderRig rig;
  rig.log->failing = {2};
  rig.decoder.want(5);
  rig.loop.runPending();
  EXPECT_TRUE(rig.decoder.hasFailed());
  EXPECT_EQ(rig.log->decoded, (std::vector<int>{0, 1, 2}));
  rig.decoder.reset();
  rig.decoder.want(5);
  rig.loop.runPending();
  EXPECT_TRUE(rig.decoder.hasFailed());
  EXPECT_EQ(rig.log->decoded.size(), 3u);
}

TEST(AV1Decoder, DecodesAGeneratedClipWithDav1dOffTheCallingThread) {
  const platform::testing::TempFolder folder;
  const auto file = testing::makeStackedClip(folder.path(), {.width = 64, .pictureHeight = 48, .frames = 6});
  if (!file) GTEST_SKIP() << "ffmpeg with libaom is not available";
  auto clip = std::make_shared<AV1Clip>(AV1Clip::read(*file));
  ASSERT_EQ(clip->frames.size(), 6u);

  platform::ThreadPool pool(2);
  auto decoder = AV1Decoder::make(clip, pool);
  ASSERT_NE(decoder, nullptr);
  decoder->want(99);
  pool.waitUntilIdle();
  EXPECT_FALSE(decoder->hasFailed());

  std::vector<std::size_t> shown;
  std::optional<DecodedFrame> last;
  for (std::size_t i = 0; i < clip->frames.size(); ++i) {
    auto taken = decoder->take(clip->frameIndex(clip->times[i]), static_cast<std::ptrdiff_t>(i) - 1);
    ASSERT_TRUE(taken) << i;
    shown.push_back(taken->first);
    last = std::move(taken->second);
  }
  EXPECT_EQ(shown, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
  decoder.reset();
  ASSERT_EQ(last->planes.size(), 3u);
  EXPECT_EQ(last->planes[0].width, 64);
  EXPECT_EQ(last->planes[0].height, 96);
  EXPECT_EQ(last->planes[1].width, 32);
  EXPECT_EQ(last->planes[2].height, 48);
  EXPECT_GT(last->planes[0].row(95)[0], 200) << "the frame outlives its decoder; the mask's left half is white";
}

TEST(SoftwareAV1, RefusesDataThatIsNotAV1) {
  auto backend = SoftwareAV1::make();
  ASSERT_NE(backend, nullptr);
  EXPECT_THROW(backend->decode(std::vector<std::uint8_t>(64, 0xff), {}), AV1Exception);
}

}  // namespace
}  // namespace tovix::player
