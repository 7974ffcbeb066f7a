#include "platform/audio/pulse_clip_sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "platform/main_loop.h"
#include "platform/manual_loop.h"
#include "platform/process_runner.h"
#include "platform/thread_pool.h"
#include "platform/audio/pulse_connection.h"
#include "platform/audio/sound_decoder.h"
#include "platform/audio/testing/private_pulse_server.h"
#include "platform/testing/temp_folder.h"

namespace tovix::platform {
namespace {

using Seconds = std::chrono::duration<double>;

// A clip of `seconds` with a small picture and, unless `codec` is empty, a
// tone in that codec; none when ffmpeg cannot make it.
std::optional<std::filesystem::path> makeClip(const testing::TempFolder& folder, const std::string& codec,
                                              int seconds = 1) {
  const auto duration = std::to_string(seconds);
  const auto file = folder / ("clip-" + (codec.empty() ? std::string("silent") : codec) + duration + ".mp4");
  std::vector<std::string> arguments{"ffmpeg", "-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                                     "color=c=blue:s=32x32:r=10:d=" + duration};
  if (!codec.empty()) {
    arguments.insert(arguments.end(), {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=" + duration,
                                       "-c:a", codec, "-shortest"});
  }
  arguments.insert(arguments.end(), {"-c:v", "mpeg4", file.string()});
  const auto made = ProcessRunner().run({.arguments = std::move(arguments)});
  if (made.spawnError || made.exitCode != 0) return std::nullopt;
  return file;
}

class PulseClipSoundOnAServer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (server_.address.empty()) GTEST_SKIP() << "no pulseaudio to start";
    connection_ = std::make_shared<PulseConnection>(server_.address);
  }

  // A sound of `file` that notes when it ends under `name`.
  std::unique_ptr<PulseClipSound> sound(const std::filesystem::path& file, std::string name = {}) {
    return std::make_unique<PulseClipSound>(connection_, loop_, work_, decoder_, file, [this, name] {
      ends_[name] = Seconds(std::chrono::steady_clock::now() - start_).count();
      if (ends_.size() == awaited_) loop_.quit(0);
    });
  }

  // Runs the loop until `count` sounds ended or `limit` seconds passed; the
  // seconds from now at which each ended.
  std::map<std::string, double> ends(std::size_t count, double limit) {
    ends_.clear();
    awaited_ = count;
    start_ = std::chrono::steady_clock::now();
    const auto timeout = loop_.postAfter(limit, [this] { loop_.quit(1); });
    loop_.run();
    timeout.cancel();
    return ends_;
  }

  const testing::PrivatePulseServer server_;
  const testing::TempFolder folder_;
  MainLoop loop_;
  ThreadPool work_{1};
  std::shared_ptr<const SoundDecoder> decoder_ = std::make_shared<SoundDecoder>(48'000, 2, 60);
  std::shared_ptr<PulseConnection> connection_;
  std::map<std::string, double> ends_;
  std::size_t awaited_ = 0;
  std::chrono::steady_clock::time_point start_;
};

TEST_F(PulseClipSoundOnAServer, PlaysTheTracksOfClipsToTheirEnd) {
  std::vector<std::unique_ptr<PulseClipSound>> sounds;
  for (const std::string codec : {"aac", "libopus"}) {
    const auto clip = makeClip(folder_, codec);
    if (!clip) GTEST_SKIP() << "ffmpeg cannot make a clip with " << codec;
    sounds.push_back(sound(*clip, codec));
    sounds.back()->play(0, 1);
  }
  EXPECT_EQ(ends(2, 10).size(), 2u) << "a sound never ended";
}

TEST_F(PulseClipSoundOnAServer, ATrackAtTwiceTheRateEndsInAboutHalfTheTime) {
  // The server reports the end of a stream seconds late, the same for each:
  // compare when they end.
  const auto clip = makeClip(folder_, "aac", 6);
  if (!clip) GTEST_SKIP() << "ffmpeg cannot make a clip";
  auto straight = sound(*clip, "straight");
  auto doubled = sound(*clip, "doubled");
  auto lastSecond = sound(*clip, "last second");
  straight->play(0, 1);
  doubled->play(0, 2);
  lastSecond->play(5, 1);
  const auto ended = ends(3, 15);
  ASSERT_EQ(ended.size(), 3u) << "a sound never ended";
  EXPECT_GE(ended.at("straight"), 5.9);
  EXPECT_NEAR(ended.at("straight") - ended.at("doubled"), 3, 1);
  EXPECT_NEAR(ended.at("straight") - ended.at("last second"), 5, 1);
}

TEST_F(PulseClipSoundOnAServer, PauseHoldsTheSoundUntilItPlaysAgain) {
  const auto clip = makeClip(folder_, "aac");
  if (!clip) GTEST_SKIP() << "ffmpeg cannot make a clip";
  auto clipSound = sound(*clip);
  clipSound->play(0, 1);
  loop_.postAfter(0.3, [&] { clipSound->pause(); });
  EXPECT_TRUE(ends(1, 2.5).empty()) << "a paused sound played on";
  clipSound->play(0.8, 1);
  EXPECT_EQ(ends(1, 5).size(), 1u);
}

TEST_F(PulseClipSoundOnAServer, StaysSilentWithoutATrackPastTheEndAndOnceStopped) {
  const auto silent = makeClip(folder_, "");
  const auto voiced = makeClip(folder_, "aac");
  if (!silent || !voiced) GTEST_SKIP() << "ffmpeg cannot make a clip";
  auto withoutTrack = sound(*silent);
  withoutTrack->play(0, 1);
  auto pastTheEnd = sound(*voiced);
  pastTheEnd->play(1.5, 1);
  auto stopped = sound(*voiced);
  stopped->play(0, 2);
  stopped->stop();
  auto gone = sound(*voiced);
  gone->play(0, 1);
  gone.reset();
  EXPECT_TRUE(ends(1, 1.5).empty()) << "a silent sound played";
}

TEST(PulseClipSound, WithoutAServerEveryPlayIsSilentAndNeverEnds) {
  const testing::TempFolder folder;
  const auto clip = makeClip(folder, "aac");
  if (!clip) GTEST_SKIP() << "ffmpeg cannot make a clip";
  ManualLoop loop;
  int ended = 0;
  PulseClipSound sound(std::make_shared<PulseConnection>("unix:/nonexistent/tovix-test/native"), loop, loop,
                       std::make_shared<SoundDecoder>(48'000, 2, 60), *clip, [&] { ++ended; });
  sound.play(0, 1);
  loop.runPending();
  sound.pause();
  sound.play(0.2, 2);
  loop.advance(5);
  sound.stop();
  sound.play(0, 0.5);
  loop.advance(5);
  EXPECT_EQ(ended, 0);
}

}  // namespace
}  // namespace tovix::platform
