#include "player/tovix_player.h"

#include <gtest/gtest.h>

#include "player/testing/player_rig.h"

namespace tovix::player::testing {
namespace {

using Event = TovixPlayer::Event;
using Strings = std::vector<std::string>;

TEST(TovixPlayer, InputsBeforeStartReachTheLiveEngineAndRebuildThePosterOnce) {
  PlayerRig rig;
  rig.make(mascotDocument(), false);
  rig.player->boot();  // poster engine 2: nothing to show, so the first frame is settled
  rig.player->set("happy", true);
  rig.player->fire("wave");
  EXPECT_EQ(rig.engineLog(1), (Strings{"setBool happy=true @0", "fire wave @0"}));
  EXPECT_EQ(rig.engineLog(3), (Strings{"setBool happy=true @0", "start @0"}));
  EXPECT_EQ(rig.engineLog(4), (Strings{"setBool happy=true @0", "fire wave @0", "start @0"}));

  rig.loop.advance(2);
  rig.player->play();
  EXPECT_EQ(rig.engineLog(1), (Strings{"setBool happy=true @0", "fire wave @0", "start @0"}));
}

TEST(TovixPlayer, PreviewsWaitForStartAndRunAfterItsCommandsInOrder) {
  PlayerRig rig;
  rig.script->replies["start"] = {command(engine::PoseEntered{"rest"})};
  rig.make(mascotDocument(), false);
  rig.player->preview().showPose("sleep");
  rig.player->preview().playMove("wave");
  rig.player->boot();
  EXPECT_EQ(rig.engineLog(1), Strings{});
  rig.player->play();
  EXPECT_EQ(rig.engineLog(1), (Strings{"start @0", "previewShowPose sleep @0", "previewPlayMove wave @0"}));
  EXPECT_EQ(rig.events, (std::vector<Event>{TovixPlayer::PoseEvent{"rest"}}));
}

TEST(TovixPlayer, InputsWhilePausedAreHeldWithoutAPendingWake) {
  PlayerRig rig;
  rig.script->wake = 5000;
  rig.make();
  rig.player->boot();
  EXPECT_EQ(rig.loop.activeTimers(), 1u);
  rig.loop.advance(1);
  rig.player->pause();
  EXPECT_EQ(rig.loop.activeTimers(), 0u);
  EXPECT_EQ(rig.sounds->log, Strings{"pause"});
  rig.player->fire("a");
  rig.player->click();
  rig.loop.advance(10);
  EXPECT_EQ(rig.engineLog(1), Strings{"start @0"});

  rig.player->play();
  EXPECT_EQ(rig.engineLog(1), (Strings{"start @0", "fire a @1000", "click @1000"}));
  EXPECT_EQ(rig.sounds->log, (Strings{"pause", "resume"}));
  EXPECT_EQ(rig.loop.activeTimers(), 1u);
}

TEST(TovixPlayer, AReportSubmittedDuringACommandListRunsAfterTheList) {
  PlayerRig rig;
  rig.script->replies["clipShown idle"] = {command(engine::Spent{"poke", true})};
  rig.startOnIdle();
  rig.script->replies["click"] = {showClip("idle"), command(engine::PoseEntered{"rest"}),
                                  command(engine::Interrupted{"wave"})};
  rig.player->click();
  EXPECT_EQ(rig.engineLog(1), (Strings{"click @0", "clipShown idle @0"}));
  EXPECT_EQ(rig.events, (std::vector<Event>{TovixPlayer::ClipEvent{"idle", TovixPlayer::ClipKind::pose, 1},
                                            TovixPlayer::PoseEvent{"rest"},
                                            TovixPlayer::ReactionDoneEvent{"poke", true}}));
}

TEST(TovixPlayer, APastDueTimeWakesHalfAMillisecondLaterOnALaterTurn) {
  PlayerRig rig;
  rig.startOnIdle();
  rig.loop.advance(1);
  rig.script->wake = 500;
  rig.player->click();
  rig.script->wake.reset();
  EXPECT_EQ(rig.engineLog(1), Strings{"click @1000"});
  rig.loop.advance(0.0004);
  EXPECT_EQ(rig.engineLog(1), Strings{"click @1000"});
  rig.loop.advance(0.0002);
  EXPECT_EQ(rig.engineLog(1), (Strings{"click @1000", "advance @1000"}));
}

TEST(TovixPlayer, ClipTimeoutFreesTheHiddenSlotAndPassesTheErrorOn) {
  PlayerRig rig;
  rig.startOnIdle();
  rig.script->replies["click"] = {moveClip("wave")};
  rig.player->click();
  ASSERT_TRUE(rig.loader->pending("wave"));
  rig.script->replies["fire late"] = {command(engine::Error{"clip_timeout", "wave took too long"})};
  rig.script->state.pendingMove = "hum";
  rig.player->fire("late");
  EXPECT_EQ(rig.events.back(), Event(TovixPlayer::ErrorEvent{"clip_timeout", "wave took too long"}));
  // The freed slot is prepared for the next clip at the end of the same loop.
  EXPECT_TRUE(rig.loader->pending("hum"));
  rig.loader->answerFile("hum", "/media/hum.mp4");
  EXPECT_EQ(rig.stage->log, Strings{"slot1 load hum.mp4"});
}

TEST(TovixPlayer, ARefusedDeliveryReportsOneErrorAndNothingElse) {
  const struct {
    const char* name;
    std::optional<std::string> refuse;
    std::string document;
    TovixPlayer::ErrorEvent error;
  } cases[] = {
      {"engine refusal", "no nodes", mascotDocument().dump(), {"bad_graph", "no nodes"}},
      {"unreadable delivery", std::nullopt, "[1]", {"unreadable", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerRig rig;
    rig.script->refuse = c.refuse;
    rig.player = TovixPlayer::make(c.document, true, rig.parts());
    rig.player->onEvent = [&rig](const Event& event) { rig.events.push_back(event); };
    EXPECT_TRUE(rig.events.empty());
    rig.player->boot();
    rig.player->boot();
    rig.player->play();
    rig.player->set("happy", true);
    rig.player->fire("wave");
    rig.loop.advance(60);
    ASSERT_EQ(rig.events.size(), 1u);
    const auto& error = std::get<TovixPlayer::ErrorEvent>(rig.events[0]);
    EXPECT_EQ(error.code, c.error.code);
    if (c.refuse) EXPECT_EQ(error.detail, c.error.detail);
    EXPECT_TRUE(rig.loader->requests.empty());
    EXPECT_TRUE(rig.script->log.empty());
  }
}

TEST(TovixPlayer, DestroyReleasesEverythingOnceAndSilencesThePlayer) {
  PlayerRig rig;
  rig.script->wake = 1000;
  rig.startOnIdle();
  rig.player->destroy();
  rig.player->destroy();
  EXPECT_EQ(rig.sounds->log, Strings{"stop all"});
  EXPECT_EQ(rig.stage->log, Strings{"unload"});
  EXPECT_EQ(rig.loop.activeTimers(), 0u);
  rig.player->click();
  rig.player->play();
  rig.stage->slot0.end();
  rig.loop.advance(5);
  EXPECT_TRUE(rig.events.empty());
  EXPECT_TRUE(rig.script->log.empty());
}

TEST(TovixPlayer, PauseBeforeStartOnlyClearsAutoPlay) {
  PlayerRig rig;
  rig.make();
  rig.player->pause();
  rig.player->boot();
  EXPECT_EQ(rig.engineLog(1), Strings{});
  rig.player->play();
  EXPECT_EQ(rig.engineLog(1), Strings{"start @0"});
}

TEST(TovixPlayer, PositionFollowsWhatIsOnScreen) {
  PlayerRig rig;
  rig.startOnIdle();
  rig.stage->slot0.setClipTime(0.25);
  EXPECT_EQ(rig.player->position(), (TovixPlayer::Position{"idle", 0.25}));
  rig.script->replies["click"] = {command(engine::ShowStill{"blank"})};
  rig.player->click();
  EXPECT_EQ(rig.player->position(), (TovixPlayer::Position{"still:blank", 0}));
}

TEST(TovixPlayer, ClipKindsHaveTheirNames) {
  EXPECT_EQ(TovixPlayer::name(TovixPlayer::ClipKind::pose), "pose");
  EXPECT_EQ(TovixPlayer::name(TovixPlayer::ClipKind::move), "move");
  EXPECT_EQ(TovixPlayer::name(TovixPlayer::ClipKind::still), "still");
}

TEST(TovixPlayer, CreateBootsOnTheNextTurnAndSeedsWithANonZeroValue) {
  const std::pair<std::uint64_t, std::string> cases[] = {
      {0, "1"}, {41, "42"}, {~std::uint64_t{0}, "1"}, {~std::uint64_t{0} - 1, std::to_string(~std::uint64_t{0})}};
  for (const auto& [drawn, seed] : cases) {
    PlayerRig rig;
    TovixPlayer::Parts parts = rig.parts();
    parts.random = [value = drawn] { return value; };
    const auto player = TovixPlayer::create(mascotDocument().dump(), false, parts, rig.loop);
    EXPECT_EQ(rig.script->log, Strings{"1 seed " + seed});
    rig.loop.runPending();
    EXPECT_EQ(rig.script->made, 2) << "the poster engine is built at boot";
  }
}

}  // namespace
}  // namespace tovix::player::testing
