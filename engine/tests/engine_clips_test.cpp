#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/random_draws.h"
#include "engine/testing/command_text.h"
#include "engine/testing/graph_doc.h"

namespace tovix::engine {
namespace {

using testing::GraphDoc;
using testing::shown;
using testing::text;

TEST(RandomDraws, SuppliedRollsComeFirstThenTheGenerator) {
  // Values of xorshift64* (12, 25, 27) computed independently.
  RandomDraws fresh;
  EXPECT_EQ(fresh.next(), 0.052790873358508184);
  EXPECT_EQ(fresh.next(), 0.33112028100185353);

  RandomDraws supplied;
  supplied.use({0.5, -1.0});
  EXPECT_EQ(supplied.next(), 0.5);
  EXPECT_EQ(supplied.next(), -1.0);
  EXPECT_EQ(supplied.next(), 0.052790873358508184);

  RandomDraws zero;
  zero.use({0.9});
  zero.seed(0);  // counts as 1 and drops the supplied rolls
  EXPECT_EQ(zero.next(), 0.28083505005035947);
  EXPECT_EQ(zero.next(), 0.6711372530266764);
}

// A pose with a main loop and two unconditional variations.
GraphDoc variations_graph() {
  GraphDoc doc;
  doc.loop("main", "idle").loop("v1", "idle").loop("v2", "idle");
  return doc;
}

TEST(EngineClips, VariationsFollowTheMainLoopOnLowRollsAndNeverRepeat) {
  Engine engine = variations_graph().engine();
  engine.useRolls({0.1, 0.2, 0.5, 0.0});
  engine.start(0);
  EXPECT_EQ(shown(engine.clipEnded("main", 1000)), "showClip v1 pose 1");    // floor(2 × 0.3) = 0
  EXPECT_EQ(shown(engine.clipEnded("v1", 2000)), "showClip main pose 1");    // no draw after a variation
  EXPECT_EQ(shown(engine.clipEnded("main", 3000)), "showClip v2 pose 1");    // v1 was last: left out
  EXPECT_EQ(shown(engine.clipEnded("v2", 4000)), "showClip main pose 1");
  EXPECT_EQ(shown(engine.clipEnded("main", 5000)), "showClip main pose 1");  // 0.5 keeps the main loop
  EXPECT_EQ(shown(engine.clipEnded("main", 6000)), "showClip v1 pose 1");    // v2 was last
}

TEST(EngineClips, ASingleLoopRepeatsWithoutDrawing) {
  GraphDoc doc;
  doc.loop("only", "idle").loop("fun_main", "fun").loop("fun_variation", "fun");
  Engine engine = doc.engine();
  engine.useRolls({0.9});
  engine.start(0);
  for (std::uint64_t t = 1000; t <= 3000; t += 1000)
    EXPECT_EQ(shown(engine.clipEnded("only", t)), "showClip only pose 1");
  engine.previewShowPose("fun", 3500);
  // The supplied 0.9 is still there; the generator's first draw would be 0.05.
  EXPECT_EQ(shown(engine.clipEnded("fun_main", 4000)), "showClip fun_main pose 1");
}

TEST(EngineClips, SeedingWithZeroActsAsSeedingWithOne) {
  const auto choices = [](std::uint64_t seed) {
    Engine engine = variations_graph().engine();
    engine.seed(seed);
    std::string seen = shown(engine.start(0));
    std::string clip = "main";
    for (std::uint64_t t = 1000; t <= 20000; t += 1000) {
      const auto commands = engine.clipEnded(clip, t);
      clip = std::get<ShowClip>(commands.back()).edge;
      seen += " " + clip;
    }
    return seen;
  };
  EXPECT_EQ(choices(0), choices(1));
  EXPECT_NE(choices(1), choices(2));
}

TEST(EngineClips, AHoldingConditionalLoopIsChosenAndKeepsItsFires) {
  GraphDoc doc;
  doc.loop("main", "idle").loop("excited", "idle").when("action::poke", "==", true);
  Engine engine = doc.engine();
  engine.start(0);
  EXPECT_EQ(text(engine.fire("poke", false, 10)), "");
  EXPECT_EQ(text(engine.clipEnded("main", 1000)), "showClip excited pose 1");
  EXPECT_EQ(text(engine.clipEnded("excited", 2000)), "spent action::poke used | showClip main pose 1");
}

TEST(EngineClips, RatesFollowTheSpeedInputWithinLimits) {
  struct Case {
    double speed;
    std::optional<double> input;  // the number set on "s"; absent: set true
    bool with_input;
    std::string rate;
  } cases[] = {{1, 10, true, "4"},    {1, 0, true, "0.2"},  {1, 1.5, true, "1.5"}, {3, 2, true, "4"},
               {2, 1, false, "2"},    {5, 1, false, "5"},   {2, std::nullopt, true, "2"}};
  for (const auto& c : cases) {
    GraphDoc doc;
    doc.loop("main", "idle").speed(c.speed);
    if (c.with_input) doc.speed_input("s");
    doc.input("s", "number", 1);
    Engine engine = doc.engine();
    engine.start(0);
    if (c.input) {
      engine.setNumber("s", *c.input, false, 10);
    } else {
      engine.setBool("s", true, false, 10);
    }
    EXPECT_EQ(shown(engine.clipEnded("main", 1000)), "showClip main pose " + c.rate) << c.speed;
  }
}

TEST(EngineClips, ClipLengthFollowsTheRateOfTheMoment) {
  GraphDoc doc;
  doc.loop("main", "idle", 2.5).speed_input("s").input("s", "number", 2);
  Engine engine = doc.engine();
  engine.start(0);
  EXPECT_EQ(engine.state().length, 1250u);
  engine.setNumber("s", 0.5, false, 10);
  EXPECT_EQ(engine.state().length, 1250u);  // what is on screen keeps its length
  engine.clipEnded("main", 1300);
  EXPECT_EQ(engine.state().length, 5000u);
}

TEST(EngineClips, APoseWithoutLoopsShowsAStill) {
  GraphDoc doc;
  doc.node("idle").loop("broken", "idle").no_clip();
  Engine engine = doc.engine();
  EXPECT_EQ(text(engine.start(0)), "poseEntered idle | showStill idle");
  EXPECT_EQ(engine.state().showing, "still:idle");
  EXPECT_EQ(engine.nextWake(), 1000u);
  EXPECT_EQ(text(engine.advance(1000)), "showStill idle");
  EXPECT_EQ(engine.value("node::loopCount"), Value::number(1));
}

TEST(EngineClips, AFailedLoopIsReplacedByTheLastClipOrAStill) {
  GraphDoc doc;
  doc.loop("main", "idle", 2.5).loop("variation", "idle", 0.5);
  Engine engine = doc.engine();
  engine.markUnplayable("main");
  EXPECT_EQ(text(engine.start(0)), "poseEntered idle | error clip_failed main | showStill idle");
  EXPECT_EQ(engine.state().length, 2500u);

  Engine later = doc.engine();
  later.useRolls({0.0});
  later.start(0);
  later.markUnplayable("variation");
  EXPECT_EQ(text(later.clipEnded("main", 3000)), "error clip_failed variation | showClip main pose 1");

  // A stand-in still never lasts less than a second.
  GraphDoc short_clip;
  short_clip.loop("blink", "idle", 0.5);
  Engine blink = short_clip.engine();
  blink.markUnplayable("blink");
  blink.start(0);
  EXPECT_EQ(blink.state().length, 1000u);
}

TEST(EngineClips, SoundsPlayOnceOrLoopUntilThePoseIsLeft) {
  GraphDoc doc;
  doc.loop("hum", "idle").sound(true).move("go", "idle", "walk").when("x", "==", 1).sound(true);
  doc.loop("step", "walk").sound(false);
  doc.input("x", "number", 0);
  Engine engine = doc.engine();
  EXPECT_EQ(shown(engine.start(0)), "poseEntered idle | showClip hum pose 1 | playSound hum");
  EXPECT_EQ(shown(engine.clipEnded("hum", 1000)), "showClip hum pose 1");
  EXPECT_EQ(shown(engine.setNumber("x", 1, true, 1500)), "stopSounds all | showClip go move 1 | playSound go");
  EXPECT_EQ(shown(engine.clipEnded("go", 2500)),
            "poseEntered walk | stopSounds looping | showClip step pose 1 | playSound step");
  EXPECT_EQ(shown(engine.clipEnded("step", 3500)), "showClip step pose 1 | playSound step");
}

}  // namespace
}  // namespace tovix::engine
