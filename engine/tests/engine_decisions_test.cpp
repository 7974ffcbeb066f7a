#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/testing/command_text.h"
#include "engine/testing/graph_doc.h"

namespace tovix::engine {
namespace {

using testing::GraphDoc;
using testing::shown;
using testing::text;

Engine started(const GraphDoc& doc) {
  Engine engine = doc.engine();
  engine.start(0);
  return engine;
}

TEST(EngineDecisions, HigherPriorityWinsThenDocumentOrder) {
  struct Case {
    double first;
    double second;
    std::string move;
  } cases[] = {{1, 2, "b"}, {2, 1, "a"}, {1, 1, "a"}, {-1, 0, "b"}, {-0.0, 0.0, "a"}};
  for (const auto& c : cases) {
    GraphDoc doc;
    doc.loop("idle_loop", "idle");
    doc.move("a", "idle", "A").when("x", ">", 0).priority(c.first);
    doc.move("b", "idle", "B").when("x", ">", 0).priority(c.second);
    doc.input("x", "number", 0);
    Engine engine = started(doc);
    EXPECT_EQ(shown(engine.setNumber("x", 1, true, 10)), "stopSounds all | showClip " + c.move + " move 1")
        << c.first << " vs " << c.second;
  }
}

TEST(EngineDecisions, ConditionsReadInputsExactlyAsWritten) {
  GraphDoc doc;
  doc.loop("idle_loop", "idle");
  doc.move("by_plain_name", "idle", "A").when("focus", "==", true);
  doc.move("never_set", "idle", "B").when("x", ">", 0);
  doc.move("by_full_name", "idle", "C").when("behavior::focus", "==", true).priority(-1);
  doc.move("bool_as_number", "idle", "D").when("flag", "==", 1).priority(-2);
  doc.input("flag", "boolean", false);

  Engine engine = started(doc);
  engine.setBool("focus", true, false, 10);  // stored as behavior::focus
  EXPECT_EQ(shown(engine.clipEnded("idle_loop", 1000)), "stopSounds all | showClip by_full_name move 1");

  Engine other = started(doc);
  other.setBool("flag", true, false, 10);
  EXPECT_EQ(shown(other.clipEnded("idle_loop", 1000)), "stopSounds all | showClip bool_as_number move 1");
}

// While a pose clip plays an ordinary change waits for its end; an instant
// one is followed at once.
TEST(EngineDecisions, APoseClipDefersOrdinaryChanges) {
  GraphDoc doc;
  doc.loop("idle_loop", "idle").move("go", "idle", "walk").when("x", "==", 1).loop("walk_loop", "walk");
  doc.input("x", "number", 0);

  Engine engine = started(doc);
  EXPECT_EQ(text(engine.setNumber("x", 1, false, 10)), "");
  EXPECT_EQ(engine.state().pending_move, "go");
  EXPECT_EQ(text(engine.clipEnded("idle_loop", 1000)), "stopSounds all | showClip go move 1 | preload walk_loop");

  Engine instant = started(doc);
  EXPECT_EQ(text(instant.setNumber("x", 1, true, 10)), "stopSounds all | showClip go move 1 | preload walk_loop");
}

TEST(EngineDecisions, AStillIsCutOnlyByAConditionalMove) {
  GraphDoc doc;
  doc.node("idle").move("drift", "idle", "away").move("go", "idle", "walk").when("x", "==", 1).priority(1);
  doc.input("x", "number", 0);

  Engine engine = doc.engine();
  EXPECT_EQ(shown(engine.start(0)), "poseEntered idle | showStill idle");
  EXPECT_EQ(text(engine.setNumber("y", 1, false, 10)), "");  // the unconditional move waits
  EXPECT_EQ(engine.state().pending_move, "drift");
  EXPECT_EQ(shown(engine.setNumber("x", 1, false, 20)), "stopSounds all | showClip go move 1");

  Engine waiting = doc.engine();
  waiting.start(0);
  EXPECT_EQ(shown(waiting.advance(1000)), "stopSounds all | showClip drift move 1");
}

TEST(EngineDecisions, HeldInputsAreFollowedAtOnceAndSoAreTheirReleases) {
  GraphDoc doc;
  doc.loop("idle_loop", "idle").move("pet", "idle", "petted").when("behavior::pointerHover", "==", true);
  doc.loop("petted_loop", "petted").move("unpet", "petted", "idle").when("behavior::pointerHover", "==", false);

  Engine engine = started(doc);
  EXPECT_EQ(shown(engine.hover(true, 10)), "stopSounds all | showClip pet move 1");
  engine.clipShown("pet", 20);
  EXPECT_EQ(shown(engine.clipEnded("pet", 1020)), "poseEntered petted | showClip petted_loop pose 1");
  EXPECT_EQ(shown(engine.hover(false, 1100)), "stopSounds all | showClip unpet move 1");
}

TEST(EngineDecisions, AReleaseDoesNotHurryThePlanThatWasAlreadyWaiting) {
  GraphDoc doc;
  doc.loop("idle_loop", "idle").move("relax", "idle", "sofa").when("y", "==", 1);
  doc.input("y", "number", 0);

  Engine engine = started(doc);
  engine.setNumber("y", 1, false, 10);
  engine.hover(true, 20);
  ASSERT_EQ(engine.state().pending_move, "relax");
  EXPECT_EQ(text(engine.hover(false, 30)), "");
  EXPECT_EQ(engine.state().pending_move, "relax");

  // Released with nothing waiting, a conditional plan starts at once.
  GraphDoc unheld;
  unheld.loop("idle_loop", "idle").move("relax", "idle", "sofa").when("y", "==", 1);
  unheld.when("behavior::pointerHover", "==", false);
  unheld.input("y", "number", 0);
  Engine released = started(unheld);
  released.hover(true, 10);
  released.setNumber("y", 1, false, 20);
  ASSERT_FALSE(released.state().pending);
  EXPECT_EQ(shown(released.hover(false, 30)), "stopSounds all | showClip relax move 1");
}

TEST(EngineDecisions, AnAnyStateEdgeToTheCurrentPoseHoldsTheEngineThere) {
  GraphDoc doc;
  doc.loop("idle_loop", "idle").move("go", "idle", "walk").when("x", "==", 1);
  doc.any("stay", "idle").when("x", "==", 1).priority(5);
  doc.input("x", "number", 0);

  Engine engine = started(doc);
  EXPECT_EQ(text(engine.setNumber("x", 1, true, 10)), "");
  EXPECT_FALSE(engine.state().pending);
  EXPECT_EQ(shown(engine.clipEnded("idle_loop", 1000)), "showClip idle_loop pose 1");
}

TEST(EngineDecisions, AMoveIsCutOnlyByAnInstantChangeThatLeadsElsewhere) {
  GraphDoc doc;
  doc.loop("idle_loop", "idle");
  doc.move("go", "idle", "walk")
      .group({GraphDoc::condition("x", "==", 1)})
      .group({GraphDoc::condition("action::poke", "==", true)});
  doc.move("jump", "idle", "top").when("action::jump", "==", true).priority(3);
  doc.input("x", "number", 0);

  Engine engine = started(doc);
  engine.setNumber("x", 1, true, 10);
  ASSERT_EQ(engine.state().showing, "go");
  EXPECT_EQ(text(engine.fire("poke", true, 20)), "");       // decides "go" again: the same move
  EXPECT_EQ(text(engine.fire("jump", false, 30)), "");      // not instant
  EXPECT_EQ(shown(engine.fire("jump", true, 40)), "interrupted go | stopSounds all | showClip jump move 1");
}

TEST(EngineDecisions, AnyStateEdgesWithoutConditionsAreNeverTaken) {
  GraphDoc doc;
  doc.loop("idle_loop", "idle").any("always", "elsewhere").priority(10);
  Engine engine = started(doc);
  EXPECT_EQ(shown(engine.clipEnded("idle_loop", 1000)), "showClip idle_loop pose 1");
}

}  // namespace
}  // namespace tovix::engine
