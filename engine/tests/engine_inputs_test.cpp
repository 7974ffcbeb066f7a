#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/testing/command_text.h"
#include "engine/testing/graph_doc.h"

namespace tovix::engine {
namespace {

using testing::GraphDoc;
using testing::shown;
using testing::text;

TEST(EngineInputs, NamesResolveToTheirFullForm) {
  GraphDoc doc;
  doc.loop("idle_loop", "idle");
  doc.input("tap", "boolean", false).input("behavior::wave", "boolean", false);
  Engine engine = doc.engine();
  struct Case {
    std::string set;
    std::string stored;
  } cases[] = {
      {"focus", "behavior::focus"},     // a built-in behaviour, though undeclared
      {"jump", "action::jump"},         // anything else is an action
      {"wave", "behavior::wave"},       // unless declared as a behaviour
      {"tap", "tap"},                   // declared names stay as they are
      {"custom::thing", "custom::thing"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text(engine.setBool(c.set, true, false, 0)), "") << c.set;
    EXPECT_EQ(engine.value(c.stored), Value::boolean(true)) << c.set;
    EXPECT_EQ(engine.value(c.set), Value::boolean(true)) << c.set;
  }
  EXPECT_EQ(engine.value("never_set"), Value::boolean(false));
  EXPECT_EQ(engine.value("action::never_set"), Value::boolean(false));
}

TEST(EngineInputs, ReadOnlyNamesAndBadValuesAreRefused) {
  GraphDoc doc;
  doc.loop("idle_loop", "idle");
  Engine engine = doc.engine();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::string name;
    double value;
    std::string error;
  } cases[] = {
      {"node::nodeTime", 1, "error read_only node::nodeTime"},
      {"node::anything", 1, "error read_only node::anything"},
      {"rest", 1, "error read_only behavior::rest"},
      {"behavior::rest", 0, "error read_only behavior::rest"},
      {"speed", nan, "error bad_value speed"},
      {"rest", -inf, "error bad_value rest"},  // the name as passed, unresolved
  };
  for (const auto& c : cases) EXPECT_EQ(text(engine.setNumber(c.name, c.value, false, 0)), c.error) << c.name;
  EXPECT_EQ(engine.value("speed"), Value::boolean(false));
}

TEST(EngineInputs, ReservedNamesReadTheEngine) {
  GraphDoc doc;
  doc.loop("idle_loop", "idle", 1.0);
  Engine engine = doc.engine();
  EXPECT_EQ(engine.value("rest"), Value::boolean(true));  // no behaviour is active
  engine.start(100);
  engine.clipShown("idle_loop", 100);
  engine.clipEnded("idle_loop", 1100);
  engine.clipShown("idle_loop", 1100);
  engine.advance(1600);
  EXPECT_EQ(engine.value("node::loopCount"), Value::number(1));
  EXPECT_EQ(engine.value("node::nodeTime"), Value::number(1500));

  engine.fire("celebrate", false, 1600);
  EXPECT_EQ(engine.value("behavior::celebrate"), Value::boolean(true));
  EXPECT_EQ(engine.value("behavior::rest"), Value::boolean(false));
  engine.reset(1700);
  EXPECT_EQ(engine.value("behavior::rest"), Value::boolean(true));
  engine.setNumber("working", 0.5, false, 1700);
  EXPECT_EQ(engine.value("behavior::rest"), Value::boolean(false));
  engine.setNumber("working", 0, false, 1700);
  EXPECT_EQ(engine.value("behavior::rest"), Value::boolean(true));
}

// A pose clip is on screen; the move "go" needs x == 1 and z == 1, so only an
// instant change can start it before the clip ends.
class InstantMarks : public ::testing::Test {
 protected:
  InstantMarks() : engine_(graph().engine()) { engine_.start(0); }

  static GraphDoc graph() {
    GraphDoc doc;
    doc.loop("idle_loop", "idle").move("go", "idle", "walk").when("x", "==", 1).when("z", "==", 1);
    doc.input("x", "number", 0).input("z", "number", 0);
    return doc;
  }

  Engine engine_;
};

TEST_F(InstantMarks, AnInstantValueStartsTheMoveAtOnce) {
  engine_.setNumber("z", 1, false, 10);
  EXPECT_EQ(shown(engine_.setNumber("x", 1, true, 20)), "stopSounds all | showClip go move 1");
}

TEST_F(InstantMarks, SettingTheSameValueWithoutInstantRemovesTheMark) {
  engine_.setNumber("x", 1, true, 10);
  EXPECT_EQ(text(engine_.setNumber("x", 1, false, 20)), "");
  EXPECT_EQ(text(engine_.setNumber("z", 1, false, 30)), "");
  EXPECT_EQ(engine_.state().pending_move, "go");
}

TEST_F(InstantMarks, AFalseValueIsNeverInstant) {
  engine_.setNumber("x", 1, false, 10);
  engine_.setNumber("x", 0, true, 20);
  engine_.setNumber("x", 1, false, 30);
  EXPECT_EQ(text(engine_.setNumber("z", 1, false, 40)), "");
  EXPECT_TRUE(engine_.state().pending);
}

TEST(EngineInputs, FiresAreMadeOnceUpgradedAndTriggersTakeNoValue) {
  GraphDoc doc;
  doc.loop("idle_loop", "idle").move("wave", "idle", "hello").when("action::wave", "==", true);
  doc.loop("hello_loop", "hello");
  doc.input("tap", "trigger", true);
  Engine engine = doc.engine();
  EXPECT_EQ(engine.value("tap"), Value::boolean(false));  // a trigger's default is no fire
  engine.start(0);

  EXPECT_EQ(text(engine.fire("wave", false, 10)), "");
  EXPECT_EQ(text(engine.fire("wave", false, 20)), "");
  EXPECT_EQ(engine.pendingFires(), (std::vector<std::string>{"action::wave"}));
  EXPECT_EQ(shown(engine.fire("wave", true, 30)), "stopSounds all | showClip wave move 1");
  EXPECT_EQ(engine.pendingFires(), (std::vector<std::string>{"action::wave"}));

  engine.setBool("tap", true, false, 40);
  EXPECT_EQ(engine.pendingFires(), (std::vector<std::string>{"action::wave", "tap"}));
  EXPECT_EQ(text(engine.setNumber("tap", 0, false, 50)), "");  // removed without a spent report
  EXPECT_EQ(engine.pendingFires(), (std::vector<std::string>{"action::wave"}));
}

TEST(EngineInputs, ResetRestoresDefaultsAndDropsFires) {
  GraphDoc doc;
  doc.loop("idle_loop", "idle");
  doc.input("x", "number", 3).input("flag", "boolean", true).input("node::custom", "number", 9);
  Engine engine = doc.engine();
  engine.start(0);
  engine.setNumber("x", 7, false, 10);
  engine.setBool("flag", false, false, 10);
  engine.fire("jump", false, 10);
  EXPECT_EQ(shown(engine.reset(20)), "poseEntered idle | showClip idle_loop pose 1");
  EXPECT_EQ(engine.value("x"), Value::number(3));
  EXPECT_EQ(engine.value("flag"), Value::boolean(true));
  EXPECT_EQ(engine.value("node::custom"), Value::boolean(false));
  EXPECT_TRUE(engine.pendingFires().empty());
}

}  // namespace
}  // namespace tovix::engine
