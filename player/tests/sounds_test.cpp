#include "player/sounds.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/testing/fake_sound_players.h"

namespace tovix::player {
namespace {

class SoundsTest : public ::testing::Test {
 protected:
  std::string state(std::size_t index) const { return players.sounds[index]->state; }

  platform::testing::FakeSoundPlayers players;
  std::optional<Sounds> sounds{std::in_place, players};
};

TEST_F(SoundsTest, OneShotSoundsPlayTogetherAndEachLeavesWhenItEnds) {
  sounds->play("/cache/a.wav", 0.5, false);
  sounds->play("/cache/b.wav", 1, false);
  EXPECT_EQ(players.sounds[0]->volume, 0.5);
  EXPECT_EQ(state(0), "playing");
  EXPECT_EQ(state(1), "playing");

  players.finish(0);
  EXPECT_EQ(sounds->count(), 1u);
  EXPECT_EQ(state(1), "playing");
}

TEST_F(SoundsTest, StoppingOnlyLoopingSoundsLetsOneShotSoundsFinish) {
  sounds->play("/cache/loop.wav", 1, true);
  sounds->play("/cache/once.wav", 1, false);
  sounds->stop(/*onlyLooping=*/true);
  EXPECT_EQ(state(0), "stopped");
  EXPECT_EQ(state(1), "playing");
  EXPECT_EQ(sounds->count(), 1u);

  sounds->stop(/*onlyLooping=*/false);
  EXPECT_EQ(state(1), "stopped");
  EXPECT_EQ(sounds->count(), 0u);
  players.finish(1);
  EXPECT_EQ(sounds->count(), 0u) << "a late end of a stopped sound changes nothing";
}

TEST_F(SoundsTest, SoundsStartedWhilePausedWaitForResume) {
  sounds->play("/cache/loop.wav", 1, true);
  sounds->pause();
  sounds->play("/cache/later.wav", 1, false);
  EXPECT_EQ(state(0), "paused");
  EXPECT_EQ(state(1), "paused");

  sounds->resume();
  EXPECT_EQ(state(0), "playing");
  EXPECT_EQ(state(1), "playing");
}

TEST_F(SoundsTest, EndsReportedAfterTheOutputIsGoneDoNothing) {
  sounds->play("/cache/a.wav", 1, false);
  sounds.reset();
  EXPECT_EQ(state(0), "stopped");
  players.finish(0);
}

}  // namespace
}  // namespace tovix::player
