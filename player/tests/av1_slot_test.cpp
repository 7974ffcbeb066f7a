#include "player/av1_slot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/manual_loop.h"
#include "platform/testing/temp_folder.h"
#include "player/testing/stacked_clip_maker.h"

namespace tovix::player {
namespace {

// What the slot asked of a clip's sound.
struct AudioLog {
  std::vector<std::string> calls;
};

struct RecordingAudio final : SlotAudio {
  explicit RecordingAudio(std::shared_ptr<AudioLog> log) : log(std::move(log)) {}
  void play(double seconds, double rate) override {
    log->calls.push_back("play " + std::to_string(seconds).substr(0, 4) + " x" + std::to_string(rate).substr(0, 3));
  }
  void pause() override { log->calls.push_back("pause"); }
  void stop() override { log->calls.push_back("stop"); }
  std::shared_ptr<AudioLog> log;
};

// Clips of 10 frames at 10 per second (one second), made once for the suite.
class AV1SlotTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new platform::testing::TempFolder();
    silent_ = testing::makeStackedClip(folder_->path(), {.colour = "0x3366cc"});
    voiced_ = testing::makeStackedClip(folder_->path(), {.colour = "0x3366cc", .withSound = true});
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override {
    if (!silent_ || !voiced_) GTEST_SKIP() << "ffmpeg with libaom is not available";
    // Reading and decoding run on the manual loop too, so every step is the
    // test's to run.
    slot = std::make_shared<AV1Slot>(loop, loop, [log = audio](const std::filesystem::path&) {
      return std::make_unique<RecordingAudio>(log);
    });
    slot->setOnEnd([this] { ++ends; });
    connection = slot->layer().changed().connect([this] { drawn.push_back(slot->shownFrame()); });
  }

  // Loads `file`, lets it prepare and returns the answers it gave.
  std::vector<bool> loadAndSettle(const std::filesystem::path& file) {
    auto answers = std::make_shared<std::vector<bool>>();
    slot->load(file, [answers](bool ok) { answers->push_back(ok); });
    EXPECT_TRUE(answers->empty()) << "answered inside load";
    loop.advance(0.05);
    return *answers;
  }

  // Advances in display ticks.
  void playFor(double seconds) {
    for (double gone = 0; gone < seconds; gone += 1 / AV1Slot::tickRate) loop.advance(1 / AV1Slot::tickRate);
  }

  std::filesystem::path writeFile(const std::string& name, const std::string& bytes) const {
    const auto file = folder_->path() / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

  static inline platform::testing::TempFolder* folder_ = nullptr;
  static inline std::optional<std::filesystem::path> silent_;
  static inline std::optional<std::filesystem::path> voiced_;

  platform::ManualLoop loop;
  std::shared_ptr<AudioLog> audio = std::make_shared<AudioLog>();
  std::shared_ptr<AV1Slot> slot;
  platform::ScopedConnection connection;
  std::vector<std::ptrdiff_t> drawn;
  int ends = 0;
};

TEST_F(AV1SlotTest, LoadShowsTheFirstFrameAndRestsAtTheClipStartWithoutATimer) {
  EXPECT_EQ(loadAndSettle(*silent_), (std::vector<bool>{true}));
  EXPECT_EQ(drawn, (std::vector<std::ptrdiff_t>{0}));
  const RgbaImage& image = slot->layer().contents();
  ASSERT_EQ(image.width, 64);
  ASSERT_EQ(image.height, 64);
  const auto opaque = image.at(8, 32);
  EXPECT_EQ(opaque.a, 255);
  EXPECT_NEAR(opaque.r, 0x33, 6);
  EXPECT_NEAR(opaque.g, 0x66, 6);
  EXPECT_NEAR(opaque.b, 0xcc, 6);
  EXPECT_EQ(image.at(56, 32), (RgbaImage::Pixel{0, 0, 0, 0}));
  EXPECT_EQ(slot->clipTime(), 0);
  EXPECT_EQ(loop.activeTimers(), 0u);
  loop.advance(1);
  EXPECT_EQ(slot->clipTime(), 0);
  EXPECT_EQ(drawn.size(), 1u);
}

TEST_F(AV1SlotTest, PlayShowsEveryFrameInOrderThenEndsOnceAtTheDuration) {
  loadAndSettle(*silent_);
  slot->play(1);
  EXPECT_EQ(loop.activeTimers(), 1u);
  playFor(1.5);
  EXPECT_EQ(drawn, (std::vector<std::ptrdiff_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(ends, 1);
  EXPECT_DOUBLE_EQ(slot->clipTime(), 1.0);
  EXPECT_EQ(loop.activeTimers(), 0u);
}

TEST_F(AV1SlotTest, TheRateScalesTheClock) {
  loadAndSettle(*silent_);
  slot->play(2);
  playFor(0.25);
  EXPECT_NEAR(slot->clipTime(), 0.5, 0.04);
  playFor(0.3);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(drawn.back(), 9);
}

TEST_F(AV1SlotTest, PauseFreezesTheClockAndStopsTheTick) {
  loadAndSettle(*silent_);
  slot->play(1);
  playFor(0.35);
  slot->pause();
  const double frozen = slot->clipTime();
  const auto shown = slot->shownFrame();
  EXPECT_NEAR(frozen, 0.35, 0.02);
  EXPECT_EQ(loop.activeTimers(), 0u);
  loop.advance(2);
  EXPECT_EQ(slot->clipTime(), frozen);
  EXPECT_EQ(slot->shownFrame(), shown);
  slot->pause();
  EXPECT_EQ(slot->clipTime(), frozen);

  slot->play(1);
  playFor(1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(drawn, (std::vector<std::ptrdiff_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(AV1SlotTest, RestartPlaysAgainFromFrameZeroAfterTheEnd) {
  loadAndSettle(*silent_);
  slot->play(1);
  playFor(1.2);
  ASSERT_EQ(ends, 1);
  drawn.clear();
  slot->restart(1);
  EXPECT_EQ(slot->clipTime(), 0);
  playFor(1.2);
  EXPECT_EQ(drawn, (std::vector<std::ptrdiff_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(ends, 2);
}

TEST_F(AV1SlotTest, PlayOnAnEndedSlotAnnouncesTheEndAgain) {
  loadAndSettle(*silent_);
  slot->play(1);
  playFor(1.2);
  slot->play(1);
  loop.advance(1 / AV1Slot::tickRate);
  EXPECT_EQ(ends, 2);
  EXPECT_DOUBLE_EQ(slot->clipTime(), 1.0);
}

TEST_F(AV1SlotTest, FilesThatAreNoPlayableClipAnswerFalseAndLeaveTheSlotEmpty) {
  std::ifstream source(*silent_, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
  const std::vector<std::filesystem::path> files = {
      folder_->path() / "missing.mp4",
      writeFile("garbage.mp4", "this is not a clip at all"),
      writeFile("truncated.mp4", whole.substr(0, whole.size() / 3)),
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    EXPECT_EQ(loadAndSettle(file), (std::vector<bool>{false}));
    slot->play(1);
    EXPECT_EQ(loop.activeTimers(), 0u);
    EXPECT_EQ(slot->clipTime(), 0);
  }
  EXPECT_TRUE(drawn.empty());
}

TEST_F(AV1SlotTest, TheSameFileLoadedAgainBeforePlayIsNotReadAgain) {
  std::vector<std::string> answers;
  slot->load(*silent_, [&](bool ok) { answers.push_back(std::string("first ") + (ok ? "true" : "false")); });
  slot->load(*silent_, [&](bool ok) { answers.push_back(std::string("second ") + (ok ? "true" : "false")); });
  loop.advance(0.05);
  EXPECT_EQ(answers, (std::vector<std::string>{"second true"}));

  slot->load(*silent_, [&](bool ok) { answers.push_back(std::string("at once ") + (ok ? "true" : "false")); });
  EXPECT_EQ(answers.back(), "at once true");
  EXPECT_EQ(drawn.size(), 1u);

  slot->play(1);
  playFor(0.3);
  EXPECT_EQ(loadAndSettle(*silent_), (std::vector<bool>{true}));
  EXPECT_EQ(slot->shownFrame(), 0);
  EXPECT_EQ(slot->clipTime(), 0);
}

TEST_F(AV1SlotTest, UnloadAndDestructionDropThePendingAnswer) {
  bool answered = false;
  slot->load(*silent_, [&](bool) { answered = true; });
  slot->unload();
  loop.advance(0.05);
  EXPECT_FALSE(answered);

  slot->load(*voiced_, [&](bool) { answered = true; });
  slot.reset();
  loop.advance(0.05);
  EXPECT_FALSE(answered);
}

TEST_F(AV1SlotTest, TheSoundFollowsTheClockAndTheMute) {
  loadAndSettle(*voiced_);
  slot->play(1);
  loop.advance(0.2);
  slot->pause();
  EXPECT_EQ(audio->calls, (std::vector<std::string>{"pause"})) << "muted by default, nothing plays";

  audio->calls.clear();
  slot->setMuted(false);
  EXPECT_TRUE(audio->calls.empty()) << "unmuting while paused starts nothing";
  slot->play(2);
  loop.advance(0.1);
  slot->setMuted(true);
  slot->setMuted(false);
  slot->pause();
  slot->restart(1);
  EXPECT_EQ(audio->calls, (std::vector<std::string>{"play 0.20 x2.0", "stop", "play 0.40 x2.0", "pause", "stop",
                                                    "play 0.00 x1.0"}));
}

}  // namespace
}  // namespace tovix::player
