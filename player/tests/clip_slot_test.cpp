#include "player/clip_slot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "platform/manual_loop.h"
#include "platform/testing/temp_folder.h"
#include "player/testing/stacked_clip_maker.h"

namespace tovix::player {
namespace {

using Answers = std::vector<bool>;

VideoSlot::Ready recordInto(Answers& answers) {
  return [&answers](bool ok) { answers.push_back(ok); };
}

TEST(AVSlot, AnswersNotReadyOnTheNextTurnAndOnlyToTheLatestCaller) {
  const platform::testing::TempFolder folder;
  const auto file = folder.path() / "clip.mov";
  std::ofstream(file) << "hevc";
  platform::ManualLoop loop;
  const auto slot = std::make_shared<AVSlot>(loop);

  Answers first, second;
  slot->load(file, recordInto(first));
  slot->load(file, recordInto(second));
  EXPECT_TRUE(second.empty()) << "answered inside load";
  loop.runPending();
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, Answers{false});

  Answers retried, dropped;
  slot->load(file, recordInto(retried));
  loop.runPending();
  EXPECT_EQ(retried, Answers{false}) << "a failed load leaves the slot idle, so a retry loads afresh";

  slot->load(file, recordInto(dropped));
  slot->unload();
  loop.runPending();
  EXPECT_TRUE(dropped.empty());

  Answers orphaned;
  auto gone = std::make_shared<AVSlot>(loop);
  gone->load(file, recordInto(orphaned));
  gone.reset();
  loop.runPending();
  EXPECT_TRUE(orphaned.empty()) << "a slot that went answers nothing";
}

class ClipSlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    av1 = testing::makeStackedClip(folder.path(), {.frames = 5});
    if (!av1) GTEST_SKIP() << "ffmpeg with libaom is not available";
    hevc = folder.path() / "clip.mov";
    std::ofstream(hevc) << "not an AV1 file";
  }

  // Whether each engine's layer is shown: HEVC, AV1.
  std::pair<bool, bool> shown() {
    return {!slot.hevc().layer().isHidden(), !slot.av1().layer().isHidden()};
  }

  platform::testing::TempFolder folder;
  std::optional<std::filesystem::path> av1;
  std::filesystem::path hevc;
  platform::ManualLoop loop;
  ClipSlot slot{loop, loop, SilentSlotAudio::factory()};
};

TEST_F(ClipSlotTest, PicksTheEngineByFileAndShowsOnlyItsLayer) {
  EXPECT_TRUE(slot.layer().isHidden());
  EXPECT_EQ(slot.layer().sublayers(), (std::vector<const StageLayer*>{&slot.hevc().layer(), &slot.av1().layer()}));
  EXPECT_EQ(shown(), std::make_pair(true, false));

  Answers answers;
  slot.load(*av1, recordInto(answers));
  EXPECT_EQ(shown(), std::make_pair(false, true));
  loop.advance(0.05);
  EXPECT_EQ(answers, Answers{true});
  slot.play(1);
  loop.advance(0.2);
  EXPECT_GT(slot.clipTime(), 0);

  slot.load(hevc, recordInto(answers));
  EXPECT_EQ(shown(), std::make_pair(true, false));
  EXPECT_EQ(slot.av1().shownFrame(), -1) << "the AV1 engine was unloaded";
  EXPECT_EQ(loop.activeTimers(), 0u);
  loop.runPending();
  EXPECT_EQ(answers, (Answers{true, false}));
  EXPECT_EQ(slot.clipTime(), 0);

  slot.load(*av1, recordInto(answers));
  EXPECT_EQ(shown(), std::make_pair(false, true));
  loop.advance(0.05);
  EXPECT_EQ(answers, (Answers{true, false, true}));
  slot.unload();
  EXPECT_EQ(slot.av1().shownFrame(), -1);
  EXPECT_EQ(shown(), std::make_pair(false, true)) << "unloading leaves the layers alone";
}

TEST_F(ClipSlotTest, MuteAndCallbacksReachBothEngines) {
  slot.setMuted(false);
  EXPECT_FALSE(slot.hevc().isMuted());
  EXPECT_FALSE(slot.av1().isMuted());

  int ends = 0;
  slot.setOnEnd([&] { ++ends; });
  slot.load(*av1, [](bool) {});
  loop.advance(0.05);
  slot.play(1);
  loop.advance(1);
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace tovix::player
