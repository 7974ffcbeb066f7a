#include "apps/runtime/app_runtime_mascot_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/manual_loop.h"

namespace tovix::apps {
namespace {

using mascot::MascotBehaviorFamily;
using mascot::MascotInput;
using mascot::MascotInputStage;

class AppRuntimeMascotControlTest : public ::testing::Test {
 protected:
  AppRuntimeMascotControlTest() {
    AppRuntimeMascotControl::Callbacks callbacks;
    callbacks.publish = [this](const MascotInput& input) {
      if (input.stage == MascotInputStage::requested) requested.push_back(input);
    };
    callbacks.placeMascot = [this](mascot::MascotPlacementPreference preference, bool animated) {
      placements.emplace_back(preference, animated);
    };
    callbacks.supportsInput = [](const std::string&) { return true; };
    callbacks.personalityProvider = [] { return nullptr; };
    callbacks.currentMascot = [] { return std::nullopt; };
    callbacks.attention = [] { return mascot::MascotAttentionGate::unowned(); };
    callbacks.onUnsupportedPerformance = [](const mascot::MascotRequestedInput&) {};
    control = AppRuntimeMascotControl::make(std::move(callbacks), speech, loop.clock(), loop);
  }

  MascotContext contextOf(const std::string& appId) { return control->context(appId, [] { return std::nullopt; }); }
  const std::vector<mascot::MascotRequestedInput>& stored() { return control->inputArbiter().requestedInputs(); }
  std::vector<std::string> requestedNames() const {
    std::vector<std::string> names;
    for (const auto& input : requested) names.push_back(input.name);
    return names;
  }

  platform::ManualLoop loop;
  mascot::MascotSpeechSurface speech{loop.clock(), loop};
  std::shared_ptr<AppRuntimeMascotControl> control;
  std::vector<MascotInput> requested;
  std::vector<std::pair<mascot::MascotPlacementPreference, bool>> placements;
};

TEST_F(AppRuntimeMascotControlTest, RequestsAreAnnouncedUnderTheirInputNameAndStoredWithTheAppAsSource) {
  auto context = contextOf("break");
  const auto actionId = context.actionRequest({.name = "wave", .priority = 40});
  context.actionRequest({.name = "action::wave", .dedupeKey = "k"});
  context.behaviorWithPayloadAndRoutingPolicy({.family = MascotBehaviorFamily::attention, .dedupeKey = "k2"});

  EXPECT_EQ(requestedNames(), (std::vector<std::string>{"action::wave", "action::wave", "behavior::attention"}));
  for (const auto& input : requested) {
    EXPECT_EQ(input.source, "break");
    EXPECT_EQ(input.appId, "break");
  }
  ASSERT_EQ(stored().size(), 3u);
  EXPECT_EQ(stored()[0].id, *actionId);
  EXPECT_EQ(stored()[0].source, "break");
  EXPECT_EQ(stored()[0].priority, 40);
  EXPECT_EQ(stored()[1].dedupeKey, "k");  // unscoped, as the app passed it
  EXPECT_EQ(requested[0].metadata, stored()[0].inputMetadata());
}

TEST_F(AppRuntimeMascotControlTest, PayloadSpeedsAreClampedAndANonFiniteSpeedDropsThePayload) {
  struct Case {
    double speed;
    std::optional<double> stored;
  };
  const std::vector<Case> cases{{9.0, 4.0}, {0.05, 0.2}, {1.5, 1.5}, {std::numeric_limits<double>::infinity(), {}}};
  auto context = contextOf("music");
  for (const auto& c : cases) {
    const auto id = context.behaviorWithPayloadAndRoutingPolicy(
        {.family = MascotBehaviorFamily::rhythm,
         .payload = mascot::MascotBehaviorPayload{.motion = mascot::MascotBehaviorMotion{.speed = c.speed}}});
    const auto& request = stored().back();
    ASSERT_EQ(request.id, *id);
    if (c.stored) {
      ASSERT_TRUE(request.payload) << c.speed;
      EXPECT_EQ(request.payload->motion->speed, *c.stored) << c.speed;
    } else {
      EXPECT_FALSE(request.payload) << c.speed;
    }
  }
}

TEST_F(AppRuntimeMascotControlTest, SpeechWithALinkedFamilyRequestsAHeldBehaviourThatEndsWithIt) {
  struct Case {
    MascotBehaviorFamily family;
    mascot::MascotRoutingPolicy routing;
  };
  const std::vector<Case> cases{
      {MascotBehaviorFamily::error,
       {mascot::MascotRoutingDelivery::reflex, mascot::MascotGraphEntryMode::startTargetLoop}},
      {MascotBehaviorFamily::attention,
       {mascot::MascotRoutingDelivery::settled, mascot::MascotGraphEntryMode::followPath}},
  };
  for (const auto& c : cases) {
    requested.clear();
    const auto now = loop.clock().now();
    const auto speechId = contextOf("core").speech(
        {.text = "Oops", .priority = 70, .ttlSeconds = 5, .typing = true, .linkedBehavior = c.family});
    EXPECT_EQ(requestedNames(),
              (std::vector<std::string>{"mascot.speech", "behavior::" + std::string(mascot::rawValue(c.family))}));
    EXPECT_EQ(requested[0].metadata.at("linkedBehavior"), mascot::rawValue(c.family));
    EXPECT_EQ(requested[0].metadata.at("typing"), "true");
    EXPECT_EQ(requested[0].metadata.at("priority"), "70.0");
    ASSERT_EQ(stored().size(), 1u);
    const auto& linked = stored().front();
    EXPECT_EQ(linked.id, speechId + "-speech-behavior");
    EXPECT_EQ(linked.dedupeKey, "speech:" + speechId);
    EXPECT_EQ(linked.mode, mascot::MascotInputMode::interrupt);
    EXPECT_EQ(linked.inputLifetime, mascot::MascotInputLifetime::held);
    EXPECT_EQ(linked.routingPolicy, c.routing);
    EXPECT_EQ(linked.expiresAt, now + 5);
    ASSERT_TRUE(speech.current());
    EXPECT_EQ(speech.current()->id, speechId);

    loop.advance(5);
    EXPECT_TRUE(stored().empty());
    EXPECT_FALSE(speech.current());
  }
}

TEST_F(AppRuntimeMascotControlTest, SpeechWithoutALinkedFamilyRequestsNoBehaviour) {
  contextOf("core").speech({.text = "Hi"});
  EXPECT_EQ(requestedNames(), std::vector<std::string>{"mascot.speech"});
  EXPECT_EQ(requested[0].metadata.at("linkedBehavior"), "");
  EXPECT_TRUE(stored().empty());
}

TEST_F(AppRuntimeMascotControlTest, ClearingByKeyTouchesOnlyThisAppsRequestsInThatScope) {
  auto mine = contextOf("codex");
  auto other = contextOf("claude-code");
  mine.transactMascotInputs([](mascot::MascotInputTransaction& t) {
    t.behavior(MascotBehaviorFamily::working, 10, mascot::MascotInputMode::background, {},
               mascot::MascotInputLifetime::held, std::nullopt, std::nullopt, "activity",
               mascot::MascotBehaviorScope::app());
    t.behavior(MascotBehaviorFamily::waiting, 10, mascot::MascotInputMode::background, {},
               mascot::MascotInputLifetime::held, std::nullopt, std::nullopt, "activity",
               mascot::MascotBehaviorScope::session("s1"));
  });
  other.transactMascotInputs([](mascot::MascotInputTransaction& t) {
    t.behavior(MascotBehaviorFamily::working, 10, mascot::MascotInputMode::background, {},
               mascot::MascotInputLifetime::held, std::nullopt, std::nullopt, "activity",
               mascot::MascotBehaviorScope::app());
  });
  EXPECT_EQ(requestedNames(),
            (std::vector<std::string>{"behavior::working", "behavior::waiting", "behavior::working"}));
  ASSERT_EQ(stored().size(), 3u);

  mine.clearBehaviorByKey("activity", MascotBehaviorScope::app());
  ASSERT_EQ(stored().size(), 2u);
  mine.clearBehaviorByKey("activity", MascotBehaviorScope::session("s1"));
  ASSERT_EQ(stored().size(), 1u);
  EXPECT_EQ(stored()[0].source, "claude-code");
  EXPECT_EQ(stored()[0].dedupeKey, "app:activity");
}

TEST_F(AppRuntimeMascotControlTest, PlacementIsAnnouncedThenCarriedOut) {
  const auto id = contextOf("core").place(mascot::MascotPlacementPreference::bottomLeft, false);
  ASSERT_EQ(requested.size(), 1u);
  EXPECT_EQ(requested[0].name, "mascot.placement");
  EXPECT_EQ(requested[0].metadata,
            (mascot::MascotInputMetadata{{"id", *id}, {"preference", "bottomLeft"}, {"animated", "false"}}));
  EXPECT_EQ(placements, (std::vector<std::pair<mascot::MascotPlacementPreference, bool>>{
                            {mascot::MascotPlacementPreference::bottomLeft, false}}));
}

TEST_F(AppRuntimeMascotControlTest, RepublishingKeepsTheStoredRequests) {
  auto context = contextOf("core");
  context.behaviorWithPayloadAndRoutingPolicy({.family = MascotBehaviorFamily::focus, .ttlSeconds = 1});
  loop.clock().advance(2);  // lapsed, but no timer has run
  const auto before = stored();
  control->republishResolvedInputs();
  EXPECT_EQ(stored(), before);
}

TEST_F(AppRuntimeMascotControlTest, OperationsOfAGoneControlDoNothing) {
  auto context = contextOf("core");
  control.reset();
  EXPECT_FALSE(context.actionRequest({.name = "wave"}));
  EXPECT_FALSE(context.place(mascot::MascotPlacementPreference::center, true));
  EXPECT_FALSE(context.supportsInput("behavior::rest"));
  context.clearBehaviorByKey("k", MascotBehaviorScope::app());
  EXPECT_TRUE(requested.empty());
}

}  // namespace
}  // namespace tovix::apps
