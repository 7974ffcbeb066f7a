#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/testing/command_text.h"
#include "engine/testing/graph_doc.h"

namespace tovix::engine {
namespace {

using testing::GraphDoc;
using testing::shown;
using testing::text;

// idle (a 3 s loop) and walk, joined by the move "go" on x == 1.
GraphDoc walk_graph() {
  GraphDoc doc;
  doc.loop("idle_loop", "idle", 3.0).move("go", "idle", "walk").when("x", "==", 1).loop("walk_loop", "walk");
  doc.input("x", "number", 0);
  return doc;
}

TEST(EngineScreen, AShownClipIsExpectedToEndAfterItsLength) {
  Engine engine = walk_graph().engine();
  engine.start(0);
  EXPECT_EQ(engine.nextWake(), 10000u);  // not yet shown
  engine.clipShown("idle_loop", 200);
  EXPECT_EQ(engine.nextWake(), 4200u);   // 200 + 3000 + the grace second
  EXPECT_EQ(engine.state().shown_at, 200u);
  EXPECT_EQ(shown(engine.clipEnded("idle_loop", 3200)), "showClip idle_loop pose 1");
  engine.clipShown("idle_loop", 3300);
  EXPECT_EQ(text(engine.advance(7299)), "");
  EXPECT_EQ(text(engine.advance(7300)), "error missing_end idle_loop | showClip idle_loop pose 1");
}

TEST(EngineScreen, AClipNeverShownTimesOutAndIsMarkedFailed) {
  Engine engine = walk_graph().engine();
  engine.start(0);
  EXPECT_EQ(text(engine.advance(9999)), "");
  EXPECT_EQ(text(engine.advance(10000)), "error clip_timeout idle_loop | showStill idle");
  EXPECT_EQ(engine.state().length, 3000u);
  EXPECT_EQ(text(engine.advance(13000)), "error clip_failed idle_loop | showStill idle");
  engine.markPlayable("idle_loop");
  EXPECT_EQ(text(engine.advance(16000)), "showClip idle_loop pose 1");
}

TEST(EngineScreen, AReportAtTheDueTimeGoesFirst) {
  Engine engine = walk_graph().engine();
  engine.start(0);
  EXPECT_EQ(text(engine.clipShown("idle_loop", 10000)), "");
  EXPECT_EQ(engine.nextWake(), 14000u);
  // A report later than the due time lets the timer act first.
  Engine late = walk_graph().engine();
  late.start(0);
  EXPECT_EQ(text(late.clipShown("idle_loop", 10001)), "error clip_timeout idle_loop | showStill idle");
}

TEST(EngineScreen, ReportsForOtherOrUnknownEdgesAreIgnored) {
  Engine engine = walk_graph().engine();
  engine.start(0);
  engine.clipShown("idle_loop", 100);
  EXPECT_EQ(text(engine.clipEnded("walk_loop", 500)), "");
  EXPECT_EQ(text(engine.clipEnded("nope", 600)), "");
  EXPECT_EQ(text(engine.clipShown("nope", 700)), "");
  EXPECT_EQ(text(engine.clipFailed("nope", 800)), "");
  engine.markUnplayable("nope");
  EXPECT_EQ(engine.state().showing, "idle_loop");
  EXPECT_EQ(engine.state().now, 800u);
}

TEST(EngineScreen, TheClockNeverGoesBack) {
  Engine engine = walk_graph().engine();
  engine.start(0);
  engine.advance(5000);
  engine.advance(3000);
  engine.clipEnded("walk_loop", 2000);
  EXPECT_EQ(engine.state().now, 5000u);
}

TEST(EngineScreen, FailuresOfAMoveSkipItAndLateFailuresOnlyMarkTheEdge) {
  Engine engine = walk_graph().engine();
  engine.start(0);
  engine.setNumber("x", 1, true, 100);
  EXPECT_EQ(text(engine.clipFailed("go", 200)), "error clip_failed go | poseEntered walk | showClip walk_loop pose 1");

  Engine late = walk_graph().engine();
  late.start(0);
  EXPECT_EQ(text(late.clipFailed("go", 100)), "");
  EXPECT_EQ(text(late.setNumber("x", 1, true, 200)),
            "error clip_failed go | poseEntered walk | showClip walk_loop pose 1");
}

TEST(EngineScreen, NodeTimeThresholdsAreScheduled) {
  struct Case {
    std::string op;
    double value;
    std::vector<std::uint64_t> wakes;  // up to the missing end of a 10 s pose clip shown at 0
  } cases[] = {
      {">", 3000, {3000, 3001, 11000}},
      {">=", 2500.5, {2501, 11000}},
      {"<", -0.5, {11000}},  // ceil is -0 and floor + 1 is 0: neither is later than now
      {"==", 2, {2, 3, 11000}},
  };
  for (const auto& c : cases) {
    GraphDoc doc;
    doc.loop("idle_loop", "idle", 10.0).move("later", "idle", "next").when("node::nodeTime", c.op, c.value);
    Engine engine = doc.engine();
    engine.start(0);
    engine.clipShown("idle_loop", 0);
    std::vector<std::uint64_t> wakes;
    while (engine.nextWake() && *engine.nextWake() <= 11000) {
      wakes.push_back(*engine.nextWake());
      engine.advance(wakes.back());
    }
    EXPECT_EQ(wakes, c.wakes) << c.op << " " << c.value;
  }
}

TEST(EngineScreen, ANodeTimeMoveStartsAtOnceOnAStillAndAfterAPoseClip) {
  GraphDoc still;
  still.node("idle").move("later", "idle", "next").when("node::nodeTime", ">", 3000);
  Engine on_still = still.engine();
  on_still.start(0);
  on_still.advance(3000);  // three stills have ended
  EXPECT_EQ(on_still.nextWake(), 3001u);
  EXPECT_EQ(shown(on_still.advance(3001)), "stopSounds all | showClip later move 1");

  GraphDoc clip;
  clip.loop("idle_loop", "idle", 5.0).move("later", "idle", "next").when("node::nodeTime", ">", 3000);
  Engine on_clip = clip.engine();
  on_clip.start(0);
  on_clip.clipShown("idle_loop", 0);
  EXPECT_EQ(text(on_clip.advance(3001)), "");
  EXPECT_EQ(on_clip.state().pending_move, "later");
  EXPECT_EQ(shown(on_clip.clipEnded("idle_loop", 5000)), "stopSounds all | showClip later move 1");
}

TEST(EngineScreen, AStillEndsBeforeAThresholdDueAtTheSameTime) {
  GraphDoc doc;
  doc.node("idle").move("later", "idle", "next").when("node::nodeTime", ">", 999);
  Engine engine = doc.engine();
  engine.start(5000);
  engine.fire("noise", false, 5100);
  EXPECT_EQ(text(engine.advance(5999)), "");
  // Ending the still first means the plan starts from a clip end, which spends
  // the fire that nothing claimed.
  EXPECT_EQ(shown(engine.advance(6000)), "spent action::noise unused | stopSounds all | showClip later move 1");
}

TEST(EngineScreen, PreviewsPlayAMoveOrShowAPoseOnDemand) {
  auto doc = walk_graph();
  doc.move("back", "walk", "idle");
  Engine engine = doc.engine();
  engine.start(0);
  struct Refused {
    std::string edge;
  } refused[] = {{"nope"}, {"idle_loop"}, {"back"}};
  for (const auto& r : refused) {
    EXPECT_EQ(text(engine.previewPlayMove(r.edge, 10)), "error preview_refused " + r.edge);
  }
  EXPECT_EQ(text(engine.previewPlayMove("go", 20)), "stopSounds all | showClip go move 1 | preload walk_loop");
  EXPECT_EQ(text(engine.previewPlayMove("go", 30)), "error preview_refused go");  // a move is on screen
  EXPECT_EQ(text(engine.previewShowPose("nowhere", 40)), "error unknown_pose nowhere");
  EXPECT_EQ(text(engine.previewShowPose("walk", 50)),
            "interrupted go | poseEntered walk | preload back | showClip walk_loop pose 1");
  EXPECT_EQ(engine.state().pose, "walk");
}

TEST(EngineScreen, StateDescribesAFreshEngine) {
  Engine engine = walk_graph().engine();
  const Snapshot snapshot = engine.state();
  EXPECT_EQ(snapshot.now, 0u);
  EXPECT_EQ(snapshot.pose, std::nullopt);
  EXPECT_EQ(snapshot.showing, std::nullopt);
  EXPECT_FALSE(snapshot.moving);
  EXPECT_EQ(snapshot.shown_at, 0u);
  EXPECT_EQ(snapshot.length, 0u);
  EXPECT_EQ(snapshot.pending_move, std::nullopt);
  EXPECT_FALSE(snapshot.pending);
  EXPECT_EQ(engine.nextWake(), std::nullopt);
  EXPECT_EQ(text(engine.advance(100000)), "");
}

}  // namespace
}  // namespace tovix::engine
