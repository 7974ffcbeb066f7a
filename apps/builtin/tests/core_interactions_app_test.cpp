#include "apps/builtin/core_interactions_app.h"

#include <gtest/gtest.h>

#include "apps/builtin/tests/recording_host_context.h"
#include "platform/log.h"
#include "platform/manual_loop.h"

namespace tovix::apps {
namespace {

using mascot::MascotGraphEntryMode;
using mascot::MascotRoutingDelivery;

class CoreInteractionsAppTest : public ::testing::Test {
 protected:
  void SetUp() override { app->start(recorder.context()); }

  void input(const char* name, mascot::ConditionValue value) { app->onInput(name, value, recorder.context()); }

  // The behaviour requests of all transactions, as "<family> <scoped key>".
  std::vector<std::string> transactedRequests() const {
    std::vector<std::string> out;
    for (const auto& transaction : recorder.transactions) {
      for (const auto& request : transaction.requestedInputs) out.push_back(request.name() + " " + *request.dedupeKey);
    }
    return out;
  }

  platform::ManualLoop loop;
  bool continuousHaptics = false;
  testing::RecordingHostContext recorder;
  std::vector<std::string> lines;
  platform::LogCapture capture{[this](platform::LogStream, const std::string& line) { lines.push_back(line); }};
  std::shared_ptr<TovixCoreSystemApp> app = std::make_shared<TovixCoreSystemApp>(
      loop, TovixCoreSystemApp::Options{.isContinuousGrabHapticsEnabled = [this] { return continuousHaptics; }});
};

TEST_F(CoreInteractionsAppTest, HoldHapticsRepeatOnlyWhenTheSwitchIsOnAndStopWhenGrabbingEnds) {
  struct Case {
    bool continuous;
    std::vector<std::string> haptics;
  };
  for (const auto& [continuous, expected] :
       {Case{false, {"pickup-threshold"}},
        Case{true, {"pickup-threshold", "pickup-hold", "pickup-hold", "pickup-hold"}}}) {
    recorder.haptics.clear();
    continuousHaptics = continuous;
    input(TovixCoreSystemApp::grabbingInputName, true);
    loop.advance(1.4);  // repeats at 0.45, 0.9 and 1.35
    input(TovixCoreSystemApp::grabbingInputName, false);
    loop.advance(5);
    EXPECT_EQ(recorder.haptics, expected) << "continuous=" << continuous;
  }
}

TEST_F(CoreInteractionsAppTest, PickUpDuringAGrabChangesNothingAndDropThenGrabEndReleasesOnce) {
  continuousHaptics = true;
  input(TovixCoreSystemApp::grabbingInputName, 1.0);
  input(TovixCoreSystemApp::pickedUpInputName, true);
  EXPECT_EQ(transactedRequests(), std::vector<std::string>{"behavior::heldContact app:grab"});
  EXPECT_EQ(recorder.haptics, std::vector<std::string>{"pickup-threshold"});
  const auto& grab = recorder.transactions[0];
  EXPECT_EQ(grab.clearSourceDedupeKeys, (std::vector<mascot::MascotInputTransaction::SourceDedupeKey>{
                                            {"app", "app:drop-release"}}));
  EXPECT_EQ(grab.requestedInputs[0].routingPolicy.delivery, MascotRoutingDelivery::reflex);

  input(TovixCoreSystemApp::droppedInputName, true);
  loop.advance(0.5);  // the hold loop outlives the drop until grabbing ends
  input(TovixCoreSystemApp::grabbingInputName, false);
  loop.advance(2);
  EXPECT_EQ(transactedRequests(), (std::vector<std::string>{"behavior::heldContact app:grab",
                                                            "behavior::rest app:drop-release"}));
  const auto& release = recorder.transactions[1];
  EXPECT_EQ(release.clearSourceDedupeKeys, (std::vector<mascot::MascotInputTransaction::SourceDedupeKey>{
                                               {"app", "app:grab-shake"}, {"app", "app:grab"}}));
  EXPECT_EQ(*release.requestedInputs[0].expiresAt, 2.5);
  EXPECT_EQ(recorder.haptics, (std::vector<std::string>{"pickup-threshold", "pickup-hold"}));
  EXPECT_FALSE(app->hasActiveGrabBehavior());
}

TEST_F(CoreInteractionsAppTest, ShakeReturnsToHeldContactOnlyAfterItSettles) {
  input(TovixCoreSystemApp::heldShakingInputName, true);  // nothing held: ignored
  input(TovixCoreSystemApp::heldShakingInputName, false);
  EXPECT_TRUE(recorder.behaviors.empty());
  EXPECT_FALSE(loop.hasPending());
  EXPECT_EQ(loop.activeTimers(), 0u);

  input(TovixCoreSystemApp::grabbingInputName, true);
  input(TovixCoreSystemApp::heldShakingInputName, true);
  input(TovixCoreSystemApp::heldShakingInputName, false);
  loop.advance(0.03);
  input(TovixCoreSystemApp::heldShakingInputName, true);  // shaking again within 0.05 s
  loop.advance(1);
  EXPECT_EQ(transactedRequests().size(), 1u);
  ASSERT_EQ(recorder.behaviors.size(), 2u);
  EXPECT_EQ(recorder.behaviors[0].dedupeKey, "app:grab-shake");
  EXPECT_EQ(recorder.behaviors[0].priority, 74);

  input(TovixCoreSystemApp::heldShakingInputName, false);
  loop.advance(0.04);
  EXPECT_EQ(transactedRequests().size(), 1u);
  loop.advance(0.02);
  ASSERT_EQ(transactedRequests().size(), 2u);
  const auto& settled = recorder.transactions[1];
  EXPECT_EQ(settled.clearSourceDedupeKeys,
            (std::vector<mascot::MascotInputTransaction::SourceDedupeKey>{{"app", "app:grab-shake"}}));
  EXPECT_EQ(
      settled.requestedInputs[0].routingPolicy,
      (mascot::MascotRoutingPolicy{MascotRoutingDelivery::responsive, MascotGraphEntryMode::startEntryTransition}));
  EXPECT_FALSE(app->isHeldShaking());
}

TEST_F(CoreInteractionsAppTest, HoverAndTiltFallBackToTheirActionsAndKeepOneOpen) {
  recorder.supported = {"action::noticeHover", "behavior::falling"};
  input(TovixCoreSystemApp::hoveringInputName, true);
  input(TovixCoreSystemApp::hoveringInputName, true);
  input(TovixCoreSystemApp::motionTiltingInputName, 1.0);
  ASSERT_EQ(recorder.actions.size(), 1u);
  EXPECT_EQ(recorder.actions[0].name, "noticeHover");
  EXPECT_EQ(recorder.actions[0].mode, mascot::MascotInputMode::background);
  ASSERT_EQ(recorder.behaviors.size(), 1u);
  EXPECT_EQ(recorder.behaviors[0].dedupeKey, "app:tilt-falling");

  input(TovixCoreSystemApp::hoveringInputName, false);
  input(TovixCoreSystemApp::motionTiltingInputName, -0.0);
  EXPECT_EQ(recorder.clearedIds, std::vector<std::string>{"request-1"});
  EXPECT_EQ(recorder.clearedKeys, (std::vector<std::string>{"app:hover", "app:tilt-falling"}));

  // Once the mascot gains the behaviour, hovering moves to it and drops an open fallback.
  input(TovixCoreSystemApp::hoveringInputName, true);
  recorder.supported.insert("behavior::pointerHover");
  input(TovixCoreSystemApp::hoveringInputName, true);
  EXPECT_EQ(recorder.clearedIds.back(), "request-3");
  EXPECT_EQ(recorder.behaviors.back().dedupeKey, "app:hover");
  EXPECT_EQ(lines,
            (std::vector<std::string>{"[tovix-core] interaction hover -> action::noticeHover supported=true",
                                      "[tovix-core] interaction hover -> action::noticeHover supported=true",
                                      "[tovix-core] interaction tilt -> behavior::falling supported=true",
                                      "[tovix-core] interaction hover -> action::noticeHover supported=true",
                                      "[tovix-core] interaction hover -> behavior::pointerHover supported=true"}));
}

TEST_F(CoreInteractionsAppTest, SlapBoopsOnlyAMascotThatHasTheAction) {
  input(TovixCoreSystemApp::hoveringInputName, true);
  input(TovixCoreSystemApp::motionSlappedInputName, true);
  EXPECT_TRUE(recorder.actions.empty());
  EXPECT_TRUE(recorder.behaviors.empty());
  EXPECT_EQ(lines, (std::vector<std::string>{"[tovix-core] interaction hover -> behavior::pointerHover supported=false",
                                             "[tovix-core] interaction slap -> action::boop supported=false"}));

  recorder.supported = {"action::boop"};
  input(TovixCoreSystemApp::motionSlappedInputName, 2.0);
  ASSERT_EQ(recorder.actions.size(), 1u);
  EXPECT_EQ(recorder.actions[0].ttlSeconds, 3.2);
  EXPECT_EQ(recorder.actions[0].dedupeKey, "boop");
  EXPECT_EQ(recorder.actions[0].mode, mascot::MascotInputMode::interrupt);
}

TEST_F(CoreInteractionsAppTest, ShowcaseAsksOnlyForASupportedWellFormedInput) {
  recorder.supported = {"behavior::celebrate", "behavior::dance", "action::wave", "action::", "wave"};
  struct Case {
    const char* input;
    bool made;
  };
  for (const auto& [input, made] : {Case{"behavior::celebrate", true}, Case{"behavior::dance", false},
                                    Case{"action::wave", true}, Case{"action::", false}, Case{"wave", false},
                                    Case{"action::jump", false}}) {
    EXPECT_EQ(app->requestShowcasePerformance(input).has_value(), made) << input;
  }
  EXPECT_EQ(recorder.behaviors.at(0).family, mascot::MascotBehaviorFamily::celebrate);
  EXPECT_EQ(recorder.actions.at(0).name, "wave");
  EXPECT_EQ(recorder.actions.at(0).dedupeKey, "app:performance");

  recorder.mascot.reset();
  EXPECT_FALSE(app->requestShowcasePerformance("action::wave"));
  app->stop();
  recorder.mascot = mascot::MascotRuntimeSnapshot{};
  EXPECT_FALSE(app->requestShowcasePerformance("action::wave"));
}

TEST_F(CoreInteractionsAppTest, StopEndsTheTasksAndForgetsTheGrab) {
  continuousHaptics = true;
  input(TovixCoreSystemApp::grabbingInputName, true);
  input(TovixCoreSystemApp::heldShakingInputName, true);
  input(TovixCoreSystemApp::heldShakingInputName, false);
  app->stop();
  loop.advance(2);
  EXPECT_EQ(recorder.haptics, std::vector<std::string>{"pickup-threshold"});
  EXPECT_EQ(recorder.transactions.size(), 1u);
  EXPECT_FALSE(app->hasActiveGrabBehavior());
  EXPECT_EQ(loop.activeTimers(), 0u);
}

}  // namespace
}  // namespace tovix::apps
