#include <gtest/gtest.h>

#include <functional>

#include "engine/engine.h"
#include "engine/testing/command_text.h"
#include "engine/testing/graph_doc.h"

namespace tovix::engine {
namespace {

using testing::GraphDoc;
using testing::shown;
using testing::text;

// idle → walk → party, with an any-state edge to party on "celebrate" that
// outranks the moves; the move to sit has a higher priority than the one to
// walk, and "broken" has no clip.
GraphDoc party_graph() {
  GraphDoc doc("idle");
  doc.loop("idle_loop", "idle");
  doc.move("to_walk", "idle", "walk");
  doc.move("to_sit", "idle", "sit").priority(2);
  doc.move("broken", "idle", "sit").priority(5).no_clip();
  doc.loop("walk_loop", "walk").move("walk_to_party", "walk", "party");
  doc.loop("party_loop", "party");
  doc.any("cheer", "party").when("behavior::celebrate", "==", true).priority(10);
  return doc;
}

TEST(EngineRoutes, StartEntersTheInitialPoseWithItsPreloads) {
  Engine engine = party_graph().engine();
  EXPECT_EQ(engine.nextWake(), std::nullopt);
  EXPECT_EQ(text(engine.start(0)), "poseEntered idle | preload to_walk | preload to_sit | showClip idle_loop pose 1");
  EXPECT_EQ(engine.nextWake(), 10000u);
}

TEST(EngineRoutes, StartGoesStraightToAHoldingAnyStateTarget) {
  Engine engine = party_graph().engine();
  engine.fire("celebrate", false, 0);
  EXPECT_EQ(text(engine.start(0)), "poseEntered party | showClip party_loop pose 1");
  // The fire was claimed for the arrival and is spent when the clip there ends.
  EXPECT_EQ(text(engine.clipEnded("party_loop", 1000)), "spent behavior::celebrate used | showClip party_loop pose 1");
}

TEST(EngineRoutes, ARoutedPlanPlaysOneHopAtATime) {
  Engine engine = party_graph().engine();
  engine.start(0);
  EXPECT_EQ(text(engine.fire("celebrate", false, 10)), "");
  EXPECT_EQ(engine.state().pending_move, "to_walk");
  EXPECT_EQ(text(engine.clipEnded("idle_loop", 1000)), "stopSounds all | showClip to_walk move 1 | preload walk_loop");
  EXPECT_EQ(text(engine.clipEnded("to_walk", 2000)),
            "poseEntered walk | preload walk_to_party | stopSounds all | showClip walk_to_party move 1 | "
            "preload party_loop");
  EXPECT_EQ(text(engine.clipEnded("walk_to_party", 3000)), "poseEntered party | showClip party_loop pose 1");
  EXPECT_EQ(text(engine.clipEnded("party_loop", 4000)), "spent behavior::celebrate used | showClip party_loop pose 1");
}

TEST(EngineRoutes, AnInstantAnyStateEdgeCutsStraightToItsTarget) {
  auto doc = party_graph();
  doc.move("go", "idle", "walk").when("x", "==", 1).priority(9);
  doc.input("x", "number", 0);
  Engine engine = doc.engine();
  engine.start(0);
  engine.setNumber("x", 1, true, 10);
  ASSERT_EQ(engine.state().showing, "go");
  EXPECT_EQ(text(engine.fire("celebrate", true, 20)),
            "interrupted go | poseEntered party | showClip party_loop pose 1");
}

TEST(EngineRoutes, RoutesPreferPriorityThenLengthThenClipThenId) {
  struct Case {
    std::string name;
    std::function<void(GraphDoc&)> hops;  // moves from idle that reach "goal"
    std::string first_hop;
  } cases[] = {
      {"priority before length",
       [](GraphDoc& d) {
         d.move("short", "idle", "m1").move("m1_goal", "m1", "goal");
         d.move("long", "idle", "m2").priority(1).move("m2_m3", "m2", "m3").move("m3_goal", "m3", "goal");
       },
       "long"},
      {"shorter route",
       [](GraphDoc& d) {
         d.move("long", "idle", "m1").move("m1_m2", "m1", "m2").move("m2_goal", "m2", "goal");
         d.move("short", "idle", "m3").move("m3_goal", "m3", "goal");
       },
       "short"},
      {"shorter clip",
       [](GraphDoc& d) {
         d.move("slow", "idle", "m1", 2.0).move("m1_goal", "m1", "goal");
         d.move("quick", "idle", "m2", 1.0).move("m2_goal", "m2", "goal");
       },
       "quick"},
      {"smaller id",
       [](GraphDoc& d) {
         d.move("b_hop", "idle", "m1").move("m1_goal", "m1", "goal");
         d.move("a_hop", "idle", "m2").move("m2_goal", "m2", "goal");
       },
       "a_hop"},
      {"a direct move even when its conditions do not hold",
       [](GraphDoc& d) {
         d.move("via", "idle", "m1").priority(9).move("m1_goal", "m1", "goal");
         d.move("direct", "idle", "goal").when("z", "==", 1);
       },
       "direct"},
      {"the best of several direct moves",
       [](GraphDoc& d) {
         d.move("direct_slow", "idle", "goal", 3.0);
         d.move("direct_quick", "idle", "goal", 2.0);
       },
       "direct_quick"},
      {"a hop whose own conditions hold",
       [](GraphDoc& d) {
         d.move("closed", "idle", "m1").priority(1).when("z", "==", 1).move("m1_goal", "m1", "goal");
         d.move("open", "idle", "m2").move("m2_goal", "m2", "goal");
       },
       "open"},
      {"routes avoid the pose they start from",
       [](GraphDoc& d) {
         d.move("back", "idle", "m1").move("m1_idle", "m1", "idle");
         d.move("far", "idle", "m2").move("m2_m3", "m2", "m3").move("m3_goal", "m3", "goal");
       },
       "far"},
      {"clip-less moves carry no route",
       [](GraphDoc& d) {
         d.move("gap", "idle", "m1").move("m1_goal", "m1", "goal").no_clip();
         d.move("around", "idle", "m2").move("m2_m3", "m2", "m3").move("m3_goal", "m3", "goal");
       },
       "around"},
  };
  for (const auto& c : cases) {
    GraphDoc doc("idle");
    doc.loop("idle_loop", "idle");
    c.hops(doc);
    doc.any("summon", "goal").when("action::summon", "==", true).priority(100);
    doc.input("z", "number", 0);
    Engine engine = doc.engine();
    engine.start(0);
    engine.fire("summon", false, 10);
    EXPECT_EQ(engine.state().pending_move, c.first_hop) << c.name;
  }
}

TEST(EngineRoutes, RoutingWeighsTheHopsConditionsAnewEachTime) {
  GraphDoc doc("idle");
  doc.loop("idle_loop", "idle");
  doc.move("closed", "idle", "m1").priority(1).when("z", "==", 1).move("m1_goal", "m1", "goal");
  doc.move("open", "idle", "m2").move("m2_goal", "m2", "goal");
  doc.any("summon", "goal").when("action::summon", "==", true).priority(100);
  doc.input("z", "number", 0);
  Engine engine = doc.engine();
  engine.start(0);
  engine.fire("summon", false, 10);
  EXPECT_EQ(engine.state().pending_move, "open");
  engine.setNumber("z", 1, false, 20);
  EXPECT_EQ(engine.state().pending_move, "closed");
  engine.setNumber("z", 0, false, 30);
  EXPECT_EQ(engine.state().pending_move, "open");
}

TEST(EngineRoutes, ABurstOfClipLessArrivalsIsStopped) {
  GraphDoc doc("p0");
  for (int i = 0; i < 39; ++i) {
    doc.move("e" + std::to_string(i), "p" + std::to_string(i), "p" + std::to_string(i + 1)).when("x", "==", 0);
    doc.no_clip();
  }
  doc.input("x", "number", 0);
  Engine engine = doc.engine();

  const std::string first = text(engine.start(0));
  std::string expected = "poseEntered p0";
  for (int i = 0; i < 32; ++i) {
    expected += " | error clip_failed e" + std::to_string(i) + " | poseEntered p" + std::to_string(i + 1);
  }
  expected += " | error clipless_cycle p32 | showStill p32";
  EXPECT_EQ(first, expected);

  // Nothing is reconsidered until the window has passed.
  EXPECT_EQ(text(engine.setNumber("y", 1, false, 500)), "");
  EXPECT_EQ(engine.nextWake(), 1000u);
  const std::string after = text(engine.advance(1000));
  EXPECT_TRUE(after.starts_with("error clip_failed e32 | poseEntered p33")) << after;
  EXPECT_TRUE(after.ends_with("poseEntered p39 | showStill p39")) << after;
}

TEST(EngineRoutes, AMoveThatCannotBeShownIsSkipped) {
  GraphDoc doc;
  doc.loop("idle_loop", "idle").move("go", "idle", "walk").when("x", "==", 1).loop("walk_loop", "walk");
  doc.input("x", "number", 0);
  Engine engine = doc.engine();
  engine.start(0);
  engine.markUnplayable("go");
  EXPECT_EQ(text(engine.setNumber("x", 1, true, 10)),
            "error clip_failed go | poseEntered walk | showClip walk_loop pose 1");
}

TEST(EngineRoutes, FiresAreSpentWhenThePlanTheyJustifiedLeavesOrArrives) {
  GraphDoc doc;
  doc.loop("idle_loop", "idle").move("wave", "idle", "hello").when("action::wave", "==", true);
  doc.loop("hello_loop", "hello").move("back", "hello", "idle").when("action::poke", "==", true);
  Engine engine = doc.engine();
  engine.start(0);
  engine.fire("jump", false, 5);  // nothing uses it
  engine.fire("wave", false, 10);
  // The plan starts at the clip's end and spends the fire nothing claimed.
  EXPECT_EQ(shown(engine.clipEnded("idle_loop", 1000)),
            "spent action::jump unused | stopSounds all | showClip wave move 1");
  EXPECT_EQ(engine.pendingFires(), (std::vector<std::string>{"action::wave"}));
  engine.clipEnded("wave", 2000);
  engine.fire("poke", true, 2100);  // leaving hello spends the fire claimed for it
  EXPECT_EQ(engine.pendingFires(), (std::vector<std::string>{"action::poke"}));

  Engine direct = doc.engine();
  direct.start(0);
  direct.fire("wave", true, 10);
  direct.clipEnded("wave", 1000);
  EXPECT_EQ(shown(direct.fire("poke", true, 1100)), "spent action::wave used | stopSounds all | showClip back move 1");
}

}  // namespace
}  // namespace tovix::engine
