#include <gtest/gtest.h>

#include "player/testing/player_rig.h"
#include "player/tovix_player.h"

namespace tovix::player::testing {
namespace {

using Event = TovixPlayer::Event;
using Strings = std::vector<std::string>;
using ClipKind = TovixPlayer::ClipKind;

TEST(TovixPlayerPresentation, ThePosterRestsOnItsFirstFrameAndTheFirstShowRestartsItInPlace) {
  PlayerRig rig;
  rig.script->replies["start"] = {showClip("idle", engine::ClipKind::Pose, 0.5)};
  rig.make(mascotDocument(), false);
  rig.player->boot();
  EXPECT_EQ(rig.loader->requests, Strings{"file idle https://cdn.example.com/idle"});
  rig.loader->answerFile("idle", "/media/idle.mp4");
  rig.stage->slot0.answerLoad(true);
  EXPECT_EQ(rig.stage->log, Strings{"slot0 load idle.mp4"});
  EXPECT_TRUE(rig.events.empty());
  EXPECT_EQ(rig.engineLog(1), Strings{});

  rig.player->play();
  EXPECT_EQ(rig.stage->log, (Strings{"slot0 load idle.mp4", "slot0 restart 0.5"}));
  EXPECT_EQ(rig.events, (std::vector<Event>{TovixPlayer::ClipEvent{"idle", ClipKind::pose, 0.5}}));
  EXPECT_EQ(rig.engineLog(1), (Strings{"start @0", "clipShown idle @0"}));
}

TEST(TovixPlayerPresentation, ANewClipLoadsHiddenAndSwapsInOnlyWhenReady) {
  PlayerRig rig;
  rig.startOnIdle();
  rig.script->replies["click"] = {moveClip("wave", 0.5)};
  rig.player->click();
  rig.loader->answerFile("wave", "/media/wave.mp4");
  EXPECT_EQ(rig.stage->log, Strings{"slot1 load wave.mp4"});
  EXPECT_TRUE(rig.events.empty());

  rig.stage->slot0.end();  // the old clip ends while the new one loads: not reported
  EXPECT_EQ(rig.engineLog(1), Strings{"click @0"});

  rig.stage->slot1.answerLoad(true);
  EXPECT_EQ(rig.stage->log, (Strings{"slot1 load wave.mp4", "slot0 pause", "slot1 play 0.5"}));
  EXPECT_EQ(rig.events, (std::vector<Event>{
                            TovixPlayer::ClipEvent{"wave", ClipKind::move, 0.5},
                            TovixPlayer::MovementEvent{"wave", TovixJSON(TovixJSON::Object{{"jump", TovixJSON(true)}}),
                                                       0.5, 4.0},
                        }));
  EXPECT_EQ(rig.engineLog(1), (Strings{"click @0", "clipShown wave @0"}));
  rig.stage->slot1.end();
  rig.stage->slot1.end();
  EXPECT_EQ(rig.engineLog(1), (Strings{"click @0", "clipShown wave @0", "clipEnded wave @0"}));
}

TEST(TovixPlayerPresentation, RepeatingTheVisibleLoopRestartsItWithoutLoading) {
  PlayerRig rig;
  rig.startOnIdle();
  rig.script->replies["click"] = {showClip("idle")};
  rig.player->click();
  EXPECT_EQ(rig.stage->log, Strings{"slot0 restart 1"});
  EXPECT_EQ(rig.loader->requests.size(), 1u);  // the poster's load only
  EXPECT_EQ(rig.events, (std::vector<Event>{TovixPlayer::ClipEvent{"idle", ClipKind::pose, 1}}));
  EXPECT_EQ(rig.engineLog(1), (Strings{"click @0", "clipShown idle @0"}));
}

TEST(TovixPlayerPresentation, OnlyTheNewestOfTwoRequestsIsShown) {
  PlayerRig rig;
  rig.startOnIdle();
  rig.script->replies["click"] = {moveClip("wave"), moveClip("hum")};
  rig.player->click();
  rig.loader->answerFile("hum", "/media/hum.mp4");
  rig.loader->answerFile("wave", "/media/wave.mp4");
  EXPECT_EQ(rig.stage->log, Strings{"slot1 load hum.mp4"});
  rig.stage->slot1.answerLoad(true);
  EXPECT_EQ(std::get<TovixPlayer::ClipEvent>(rig.events.at(0)).clip, "hum");
  EXPECT_EQ(rig.engineLog(1), (Strings{"click @0", "clipShown hum @0"}));
}

TEST(TovixPlayerPresentation, FailuresAreReportedToTheEngineOnlyForTheCurrentClip) {
  const struct {
    const char* name;
    std::string edge;
    std::function<void(PlayerRig&)> fail;
  } cases[] = {
      {"no file for the edge", "bare", [](PlayerRig&) {}},
      {"no local file", "wave", [](PlayerRig& rig) { rig.loader->answerFile("wave", std::nullopt); }},
      {"the slot cannot load", "wave",
       [](PlayerRig& rig) {
         rig.loader->answerFile("wave", "/media/wave.mp4");
         rig.stage->slot1.answerLoad(false);
       }},
      {"playback fails once visible", "wave",
       [](PlayerRig& rig) {
         rig.loader->answerFile("wave", "/media/wave.mp4");
         rig.stage->slot1.answerLoad(true);
         rig.stage->slot1.fail();
       }},
      {"a hidden slot's failure is not the visible clip's", "wave",
       [](PlayerRig& rig) {
         rig.stage->slot0.fail();
         rig.loader->answerFile("wave", std::nullopt);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerRig rig;
    rig.startOnIdle();
    rig.script->replies["click"] = {moveClip(c.edge)};
    rig.player->click();
    c.fail(rig);
    const Strings log = rig.engineLog(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "clipFailed " + c.edge + " @0"), 1);
  }
}

TEST(TovixPlayerPresentation, AStillReplacesTheClipsAndAbandonsAPendingLoad) {
  PlayerRig rig;
  rig.startOnIdle();
  rig.script->replies["click"] = {moveClip("wave")};
  rig.player->click();
  rig.script->replies["fire rest"] = {command(engine::ShowStill{"rest"})};
  rig.player->fire("rest");
  EXPECT_EQ(rig.loader->requests.back(), "image still:rest https://cdn.example.com/rest.png");
  rig.loader->answerFile("wave", "/media/wave.mp4");
  auto picture = std::make_shared<StillPicture>(StillPicture{1, 1, {1, 2, 3, 255}});
  rig.loader->answerImage("still:rest", picture);
  EXPECT_EQ(rig.stage->log, Strings{"slot0 pause"});
  EXPECT_EQ(rig.events, (std::vector<Event>{TovixPlayer::ClipEvent{"still:rest", ClipKind::still, 1}}));
  EXPECT_EQ(rig.player->position(), (TovixPlayer::Position{"still:rest", 0}));
  EXPECT_EQ(rig.engineLog(1), (Strings{"click @0", "fire rest @0"}));
}

}  // namespace
}  // namespace tovix::player::testing
