#include <gtest/gtest.h>

#include "player/stage_layer.h"
#include "player/testing/player_rig.h"
#include "player/tovix_player.h"

namespace tovix::player::testing {
namespace {

using Strings = std::vector<std::string>;

class FakeHost final : public StageHost {
 public:
  FakeHost(StageRect bounds, bool inWindow, std::optional<double> scale = 2.0)
      : bounds_(bounds), inWindow_(inWindow), scale_(scale) {}
  StageLayer* layer() override { return &layer_; }
  StageRect bounds() const override { return bounds_; }
  bool inWindow() const override { return inWindow_; }
  std::optional<double> backingScale() const override { return scale_; }

  StageRect bounds_;
  bool inWindow_;
  std::optional<double> scale_;
  StageLayer layer_;
};

TEST(TovixPlayerLookAhead, PreloadsMarkEdgesUnplayableAndPlayableAgain) {
  PlayerRig rig;
  rig.startOnIdle();
  rig.script->replies["click"] = {command(engine::Preload{"bare"}), command(engine::Preload{"wave"})};
  rig.player->click();
  EXPECT_EQ(rig.engineLog(1), (Strings{"click @0", "markUnplayable bare"}));
  rig.loader->answerFile("wave", std::nullopt);
  rig.player->click();
  rig.loader->answerFile("wave", "/media/wave.mp4");
  rig.player->click();
  rig.loader->answerFile("wave", "/media/wave.mp4");
  EXPECT_EQ(rig.engineLog(1), (Strings{"click @0", "markUnplayable bare", "markUnplayable wave", "click @0",
                                       "markUnplayable bare", "markPlayable wave", "click @0", "markUnplayable bare"}));
  EXPECT_TRUE(rig.stage->log.empty()) << "preloads only warm the cache";
}

TEST(TovixPlayerLookAhead, TheHiddenSlotGetsTheLikelyNextClip) {
  const struct {
    const char* name;
    std::optional<std::string> pendingMove;
    std::string loopAhead;
    std::optional<std::string> loaded;
  } cases[] = {
      {"the engine's pending move", "hum", "idle", "hum.mp4"},
      {"after a move, the loop preloaded for its target pose", std::nullopt, "idle", "idle.mp4"},
      {"not a loop of another pose", std::nullopt, "away", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerRig rig;
    rig.startOnIdle();
    rig.script->replies["click"] = {command(engine::Preload{c.loopAhead}), moveClip("wave")};
    rig.player->click();
    rig.loader->answerFile(c.loopAhead, "/media/" + c.loopAhead + ".mp4");
    rig.loader->answerFile("wave", "/media/wave.mp4");
    rig.stage->slot1.answerLoad(true);
    rig.loader->answerFile("idle", std::nullopt);  // an earlier guess, before the test's
    rig.stage->log.clear();
    rig.script->state.pendingMove = c.pendingMove;
    rig.player->fire("tick");
    if (c.pendingMove) rig.loader->answerFile(*c.pendingMove, "/media/" + *c.pendingMove + ".mp4");
    rig.loader->answerFile("idle", "/media/idle.mp4");
    EXPECT_EQ(rig.stage->log, c.loaded ? Strings{"slot0 load " + *c.loaded} : Strings{});
  }
}

TEST(TovixPlayerLookAhead, TheHostDecidesTheDisplaySizeAndTheVisibleLoopGetsItsNewFile) {
  PlayerRig rig;
  rig.startOnIdle();
  auto host = std::make_shared<FakeHost>(StageRect{0, 0, 100, 60}, true);
  rig.player->addHost(host);
  EXPECT_EQ(rig.player->displayPixels(), 200);
  EXPECT_TRUE(host->layer_.hasSublayer(rig.stage->layer));
  EXPECT_EQ(rig.stage->laidOut, std::pair(StageRect{0, 0, 100, 60}, 2.0));
  EXPECT_EQ(rig.loader->requests.back(), "file idle@512 https://cdn.example.com/idle512");
  rig.loader->answerFile("idle@512", "/media/idle512.mp4");
  EXPECT_EQ(rig.stage->log, Strings{"slot1 load idle512.mp4"});
  const std::size_t requests = rig.loader->requests.size();
  rig.player->updateHost();
  EXPECT_EQ(rig.loader->requests.size(), requests) << "the same size prepares nothing new";

  // The loop shown again after the size changed is loaded into the other slot and swapped in.
  rig.script->replies["click"] = {showClip("idle")};
  rig.player->click();
  rig.loader->answerFile("idle@512", "/media/idle512.mp4");
  rig.stage->slot1.answerLoad(true);
  EXPECT_EQ(rig.stage->log,
            (Strings{"slot1 load idle512.mp4", "slot1 load idle512.mp4", "slot0 pause", "slot1 play 1"}));
}

TEST(TovixPlayerLookAhead, LeavingTheWindowPausesAndReturningResumes) {
  PlayerRig rig;
  rig.startOnIdle();
  auto host = std::make_shared<FakeHost>(StageRect{0, 0, 100, 60}, true);
  rig.player->addHost(host);
  rig.stage->log.clear();
  rig.loop.advance(1);
  host->inWindow_ = false;
  rig.player->updateHost();
  EXPECT_EQ(rig.stage->log, Strings{"slot0 pause"});
  EXPECT_EQ(rig.sounds->log, Strings{"pause"});
  rig.loop.advance(5);
  rig.player->click();
  host->inWindow_ = true;
  rig.player->updateHost();
  EXPECT_EQ(rig.stage->log, (Strings{"slot0 pause", "slot0 play 1"}));
  EXPECT_EQ(rig.sounds->log, (Strings{"pause", "resume"}));
  EXPECT_EQ(rig.engineLog(1).back(), "click @1000") << "play time stood still while away";
}

TEST(TovixPlayerLookAhead, TheStageGoesToTheHostInAWindowAndLeavesWithTheLastHost) {
  PlayerRig rig;
  rig.startOnIdle();
  auto first = std::make_shared<FakeHost>(StageRect{0, 0, 10, 10}, true, std::nullopt);
  auto second = std::make_shared<FakeHost>(StageRect{0, 0, 10, 10}, false);
  rig.player->addHost(first);
  rig.player->addHost(second);
  EXPECT_TRUE(first->layer_.hasSublayer(rig.stage->layer));
  EXPECT_EQ(rig.player->displayPixels(), 20) << "without a known scale the player takes 2";
  first.reset();
  rig.player->updateHost();
  EXPECT_TRUE(second->layer_.hasSublayer(rig.stage->layer));
  EXPECT_EQ(rig.stage->log, Strings{"slot0 pause"}) << "no host in a window";
  second.reset();
  rig.player->updateHost();
  EXPECT_EQ(rig.stage->layer.superlayer(), nullptr);
}

TEST(StageHosts, TheCurrentHostIsTheLastInAWindowElseTheLastAlive) {
  auto first = std::make_shared<FakeHost>(StageRect{}, true);
  auto second = std::make_shared<FakeHost>(StageRect{}, false);
  StageHosts hosts;
  hosts.append(first);
  hosts.append(second);
  EXPECT_EQ(hosts.current(), first);
  first->inWindow_ = false;
  EXPECT_EQ(hosts.current(), second);
  second.reset();
  EXPECT_EQ(hosts.current(), first);
  hosts.remove(first.get());
  EXPECT_EQ(hosts.count(), 0u);
  EXPECT_EQ(hosts.current(), nullptr);
}

TEST(StageLayer, ASublayerMovesBetweenParentsAndLeavesWhenEitherGoes) {
  StageLayer stage;
  auto first = std::make_unique<StageLayer>();
  StageLayer second;
  int firstChanges = 0;
  int secondChanges = 0;
  auto a = first->changed().connect([&] { ++firstChanges; });
  auto b = second.changed().connect([&] { ++secondChanges; });
  first->addSublayer(stage);
  EXPECT_TRUE(first->hasSublayer(stage));
  second.addSublayer(stage);
  EXPECT_FALSE(first->hasSublayer(stage));
  EXPECT_TRUE(first->sublayers().empty());
  EXPECT_EQ(second.sublayers(), std::vector<const StageLayer*>{&stage});
  firstChanges = secondChanges = 0;
  stage.setHidden(true);
  EXPECT_EQ(firstChanges, 0);
  EXPECT_EQ(secondChanges, 1);
  stage.removeFromSuperlayer();
  EXPECT_TRUE(second.sublayers().empty());
  EXPECT_EQ(stage.superlayer(), nullptr);
  first->addSublayer(stage);
  first.reset();
  EXPECT_EQ(stage.superlayer(), nullptr);
  stage.removeFromSuperlayer();
}

TEST(TovixPlayerSounds, EdgeSoundsCanBeCancelledWhileTheyDownload) {
  const struct {
    bool onlyLooping;
    Strings played;
  } cases[] = {{true, {"play wave.ogg 0.5 once"}}, {false, {}}};
  for (const auto& c : cases) {
    PlayerRig rig;
    rig.startOnIdle();
    rig.player->setSound(false);  // edge sounds play whatever the voices do
    rig.script->replies["click"] = {command(engine::PlaySound{"hum"}), command(engine::PlaySound{"wave"}),
                                    command(engine::PlaySound{"idle"}), command(engine::StopSounds{c.onlyLooping})};
    rig.player->click();
    rig.loader->answerFile("sound:hum", "/media/hum.ogg");
    rig.loader->answerFile("sound:wave", "/media/wave.ogg");
    Strings expected{c.onlyLooping ? "stop looping" : "stop all"};
    expected.insert(expected.end(), c.played.begin(), c.played.end());
    EXPECT_EQ(rig.sounds->log, expected);
  }
}

TEST(TovixPlayerSounds, VoicesFollowTheSoundSwitchAndTheEdgesAudio) {
  PlayerRig rig;
  rig.startOnIdle();
  EXPECT_TRUE(rig.stage->slot0.isMuted()) << "idle has no audio";
  rig.player->setSound(false);
  rig.script->replies["click"] = {moveClip("wave")};
  rig.player->click();
  rig.loader->answerFile("wave", "/media/wave.mp4");
  rig.player->setSound(true);
  EXPECT_FALSE(rig.stage->slot1.isMuted()) << "unmuted while still loading";
  rig.player->setSound(false);
  rig.stage->slot1.answerLoad(true);
  EXPECT_TRUE(rig.stage->slot1.isMuted());
  rig.player->setSound(true);
  EXPECT_FALSE(rig.stage->slot1.isMuted());
}

}  // namespace
}  // namespace tovix::player::testing
