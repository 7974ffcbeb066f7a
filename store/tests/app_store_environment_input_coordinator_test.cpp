#include "store/app_store_environment_input_coordinator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/manual_loop.h"

namespace tovix::store {
namespace {

using mascot::ConditionValue;
using mascot::MascotBehaviorLoopExitMode;
using mascot::MascotBehaviorPayload;
using mascot::MascotGraphEntryMode;
using mascot::MascotInput;
using mascot::MascotInputLifetime;
using mascot::MascotInputMetadata;
using mascot::MascotInputStage;
using mascot::MascotOverlayInputOptions;
using mascot::MascotOverlayInputUpdate;
using mascot::MascotRoutingDelivery;
using mascot::MascotRoutingPolicy;

// Hands each publication synchronously to the matching handlers, as the
// store's bus does, and keeps every publication.
class FakeBus final : public mascot::MascotInputBus {
 public:
  void publish(const MascotInput& input) override {
    published.push_back(input);
    const auto handlers = handlers_;
    for (const auto& [subscription, onInput] : handlers) {
      if (!subscription.stage || subscription.stage == input.stage) onInput(input);
    }
  }
  mascot::MascotInputSubscription subscribe(std::optional<MascotInputStage> stage, std::optional<std::string> name,
                                            OnInput onInput) override {
    ++subscriptions;
    mascot::MascotInputSubscription subscription{platform::Uuid::random(), stage, std::move(name)};
    handlers_.emplace_back(subscription, std::move(onInput));
    return subscription;
  }
  void unsubscribe(const mascot::MascotInputSubscription& subscription) override {
    std::erase_if(handlers_, [&](const auto& handler) { return handler.first == subscription; });
  }

  std::vector<MascotInput> at(MascotInputStage stage) const {
    std::vector<MascotInput> matching;
    for (const auto& input : published) {
      if (input.stage == stage) matching.push_back(input);
    }
    return matching;
  }
  std::vector<std::string> canvasNames() const {
    std::vector<std::string> names;
    for (const auto& input : at(MascotInputStage::canvas)) names.push_back(input.name);
    return names;
  }

  std::vector<MascotInput> published;
  int subscriptions = 0;

 private:
  std::vector<std::pair<mascot::MascotInputSubscription, OnInput>> handlers_;
};

class FakeMonitor final : public environment::EnvironmentInputMonitoring {
 public:
  void setOnInputChanged(environment::OnInputChanged callback) override { onInputChanged = std::move(callback); }
  void start() override {}
  void stop() override { ++stops; }

  environment::OnInputChanged onInputChanged;
  int stops = 0;
};

struct Delivery {
  std::vector<MascotOverlayInputUpdate> updates;
  std::string evaluationInputName;
  MascotBehaviorLoopExitMode loopExitMode = MascotBehaviorLoopExitMode::afterLoop;
  MascotRoutingPolicy policy;
  std::optional<MascotBehaviorPayload> payload;
  MascotOverlayInputOptions options;
};

// The overlay and its player: records what each is given.
class FakeSurface final : public MascotOverlayRuntimeSurface, public MascotEngineRuntime {
 public:
  void remember(const std::vector<MascotOverlayInputUpdate>& updates,
                const std::optional<MascotBehaviorPayload>& payload) override {
    remembered.push_back({updates, payload});
  }
  MascotEngineRuntime* runtime() override { return hasRuntime ? this : nullptr; }
  bool isAnySessionWorking() const override { return false; }
  void updateAutoHide(bool) override {}
  void setResolvedInput(const std::string& name, const ConditionValue& value, MascotBehaviorLoopExitMode loopExitMode,
                        const MascotRoutingPolicy& routingPolicy, const std::optional<MascotBehaviorPayload>& payload,
                        const MascotOverlayInputOptions& options) override {
    single.push_back({{{.name = name, .value = value}}, name, loopExitMode, routingPolicy, payload, options});
  }
  void setResolvedInputs(const std::vector<MascotOverlayInputUpdate>& updates, const std::string& evaluationInputName,
                         MascotBehaviorLoopExitMode loopExitMode, const MascotRoutingPolicy& routingPolicy,
                         const std::optional<MascotBehaviorPayload>& payload,
                         const MascotOverlayInputOptions& options) override {
    frames.push_back({updates, evaluationInputName, loopExitMode, routingPolicy, payload, options});
  }

  bool hasRuntime = true;
  std::vector<std::pair<std::vector<MascotOverlayInputUpdate>, std::optional<MascotBehaviorPayload>>> remembered;
  std::vector<Delivery> single;
  std::vector<Delivery> frames;
};

MascotInput resolved(std::string name, std::optional<ConditionValue> value, MascotInputMetadata metadata = {}) {
  return {.timestamp = 1,
          .stage = MascotInputStage::resolved,
          .name = std::move(name),
          .value = value,
          .source = "arbiter",
          .appId = "app.one",
          .metadata = std::move(metadata)};
}

MascotInputMetadata frame(const std::string& id, std::optional<std::string> sequence, MascotInputMetadata extra = {}) {
  extra["resolved.frame.id"] = id;
  if (sequence) extra["resolved.frame.sequence"] = *sequence;
  return extra;
}

class EnvironmentInputCoordinatorTest : public ::testing::Test {
 protected:
  void SetUp() override { coordinator->install(); }

  platform::ManualLoop loop;
  FakeBus bus;
  FakeMonitor monitor;
  FakeSurface surface;
  bool overlayAttached = true;
  std::shared_ptr<AppStoreEnvironmentInputCoordinator> coordinator =
      AppStoreEnvironmentInputCoordinator::make({.environmentMonitor = monitor,
                                                 .bus = bus,
                                                 .overlayRuntimeSurface = [this]() -> MascotOverlayRuntimeSurface* {
                                                   return overlayAttached ? &surface : nullptr;
                                                 },
                                                 .mainLoop = loop,
                                                 .clock = loop.clock()});
};

TEST_F(EnvironmentInputCoordinatorTest, EnvironmentConditionsArePublishedAsRawInputs) {
  monitor.onInputChanged("activity::isIdle", true);
  EXPECT_EQ(bus.published, (std::vector<MascotInput>{{.timestamp = loop.clock().now(),
                                                      .stage = MascotInputStage::raw,
                                                      .name = "activity::isIdle",
                                                      .value = true,
                                                      .source = "environment"}}));
}

TEST_F(EnvironmentInputCoordinatorTest, AResolvedInputWithoutAValueIsIgnored) {
  bus.publish(resolved("action::wave", std::nullopt));
  bus.publish(resolved("action::wave", std::nullopt, frame("f1", "1")));
  loop.runPending();
  EXPECT_TRUE(surface.remembered.empty());
  EXPECT_TRUE(bus.at(MascotInputStage::canvas).empty());
}

TEST_F(EnvironmentInputCoordinatorTest, AnInputOutsideAFrameIsDeliveredAtOnceThenProven) {
  struct Case {
    const char* name;
    MascotInputMetadata metadata;
    MascotRoutingPolicy policy;
    std::optional<double> speed;
    std::optional<MascotInputLifetime> lifetime;
  };
  const MascotRoutingPolicy settled{};
  const MascotRoutingPolicy responsive{.delivery = MascotRoutingDelivery::responsive};
  const std::vector<Case> cases = {
      {"no metadata", {}, settled, {}, {}},
      {"immediate loop exit", {{"loopExitMode", "immediate"}}, responsive, {}, {}},
      {"named routing wins",
       {{"loopExitMode", "immediate"}, {"routing.delivery", "forced"}, {"routing.entry", "startTargetLoop"}},
       {MascotRoutingDelivery::forced, MascotGraphEntryMode::startTargetLoop},
       {},
       {}},
      {"held lifetime and a speed",
       {{"inputLifetime", "held"}, {"motion.speed", "1.5"}},
       settled,
       1.5,
       MascotInputLifetime::held},
      {"lifetime is case-sensitive", {{"inputLifetime", "Held"}}, settled, {}, {}},
      {"infinite speed", {{"motion.speed", "inf"}}, settled, {}, {}},
      {"speed in letters", {{"motion.speed", "fast"}}, settled, {}, {}},
      {"an id is not a frame's request", {{"id", "r1"}}, settled, {}, {}},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    surface = FakeSurface{};
    bus.published.clear();
    bus.publish(resolved("face::smile", 1.0, testCase.metadata));

    const std::optional<MascotBehaviorPayload> payload =
        testCase.speed ? std::optional(MascotBehaviorPayload{.motion = mascot::MascotBehaviorMotion{testCase.speed}})
                       : std::nullopt;
    ASSERT_EQ(surface.remembered.size(), 1U);
    EXPECT_EQ(
        surface.remembered[0].first,
        (std::vector<MascotOverlayInputUpdate>{{.name = "face::smile", .value = 1.0, .lifetime = testCase.lifetime}}));
    EXPECT_EQ(surface.remembered[0].second, payload);
    ASSERT_EQ(surface.single.size(), 1U);
    EXPECT_EQ(surface.single[0].policy, testCase.policy);
    EXPECT_EQ(surface.single[0].loopExitMode, testCase.policy.loopExitMode());
    EXPECT_EQ(surface.single[0].payload, payload);
    EXPECT_EQ(surface.single[0].options, (MascotOverlayInputOptions{.inputLifetime = testCase.lifetime}));

    const auto proofs = bus.at(MascotInputStage::canvas);
    ASSERT_EQ(proofs.size(), 1U);
    EXPECT_EQ(proofs[0].source, "overlay");
    EXPECT_EQ(proofs[0].appId, "app.one");
    EXPECT_EQ(proofs[0].metadata, testCase.metadata);
    EXPECT_EQ(proofs[0].value, ConditionValue{1.0});
  }
}

TEST_F(EnvironmentInputCoordinatorTest, InputsOfOneFrameAreDeliveredTogetherOnTheNextTurn) {
  const MascotInputMetadata winning = {{"resolved.frame.evaluation", "behavior::dance"},
                                       {"resolved.frame.winner", "behavior::dance"},
                                       {"resolved.frame.request_id", "req-7"},
                                       {"resolved.frame.app_id", "app.dj"},
                                       {"performance.input_source", "beat"},
                                       {"inputLifetime", "pulse"},
                                       {"routing.delivery", "reflex"},
                                       {"motion.speed", "2"}};
  bus.publish(resolved("action::wave", false, frame("f1", "3", {{"id", "req-1"}})));
  bus.publish(resolved("behavior::dance", true, frame("f1", "3", winning)));
  // Frame keys name the winner's request; another input does not take it.
  bus.publish(resolved(
      "face::smile", 0.5,
      frame("f1", "3", {{"resolved.frame.winner", "behavior::dance"}, {"resolved.frame.request_id", "req-7"}})));
  EXPECT_TRUE(surface.frames.empty()) << "collected until the loop turns";

  loop.runPending();
  ASSERT_EQ(surface.frames.size(), 1U);
  const auto& delivery = surface.frames[0];
  const std::vector<MascotOverlayInputUpdate> updates = {
      {.name = "action::wave", .value = false, .requestId = "req-1"},
      {.name = "behavior::dance", .value = true, .lifetime = MascotInputLifetime::pulse, .requestId = "req-7"},
      {.name = "face::smile", .value = 0.5},
  };
  EXPECT_EQ(delivery.updates, updates);
  EXPECT_EQ(delivery.evaluationInputName, "behavior::dance");
  EXPECT_EQ(delivery.policy, (MascotRoutingPolicy{.delivery = MascotRoutingDelivery::reflex}));
  EXPECT_EQ(delivery.loopExitMode, MascotBehaviorLoopExitMode::immediate);
  EXPECT_EQ(delivery.payload, (MascotBehaviorPayload{.motion = mascot::MascotBehaviorMotion{2.0}}));
  EXPECT_EQ(delivery.options,
            (MascotOverlayInputOptions{
                .inputLifetime = MascotInputLifetime::pulse,
                .origin = mascot::MascotInputOrigin{.requestId = "req-7", .appId = "app.dj", .inputSource = "beat"}}));
  EXPECT_EQ(surface.remembered.at(0).first, updates);
  EXPECT_EQ(bus.canvasNames(), (std::vector<std::string>{"action::wave", "behavior::dance", "face::smile"}));
}

TEST_F(EnvironmentInputCoordinatorTest, AFrameWithoutAnEvaluationUsesItsLastInputAndHoldsItWithTheFrameLifetime) {
  bus.publish(resolved("face::smile", true, frame("f1", std::nullopt)));
  bus.publish(resolved("face::blink", true, frame("f1", std::nullopt)));
  loop.runPending();
  ASSERT_EQ(surface.frames.size(), 1U);
  EXPECT_EQ(surface.frames[0].evaluationInputName, "face::blink");
  EXPECT_EQ(surface.frames[0].policy, MascotRoutingPolicy{});
  EXPECT_EQ(surface.frames[0].loopExitMode, MascotBehaviorLoopExitMode::afterLoop);
}

TEST_F(EnvironmentInputCoordinatorTest, TheHeldListGivesTheEvaluationInputTheFramesLifetime) {
  bus.publish(resolved("behavior::dance", true,
                       frame("f1", "1",
                             {{"resolved.frame.winner", "behavior::other"},
                              {"resolved.frame.evaluation", "behavior::dance"},
                              {"inputLifetime", "held"}})));
  bus.publish(resolved("behavior::dance", 1.0, frame("f1", "1", {{"inputLifetime", "pulse"}})));
  bus.publish(resolved("behavior::dance", 2.0, frame("f1", "1")));
  loop.runPending();
  ASSERT_EQ(surface.frames.size(), 1U);
  EXPECT_EQ(surface.frames[0].updates[2].lifetime, std::nullopt) << "the player gets the updates as collected";
  const auto& held = surface.remembered.at(0).first;
  EXPECT_EQ(held[1].lifetime, MascotInputLifetime::pulse) << "an update's own lifetime stays";
  EXPECT_EQ(held[2].lifetime, MascotInputLifetime::held);
}

TEST_F(EnvironmentInputCoordinatorTest, AStaleFrameOnlyClearsActionsNoNewerFrameSetAgain) {
  bus.publish(resolved("action::jump", true, frame("f5", "5")));
  bus.publish(resolved("action::wave", true, frame("f4", "4")));
  bus.publish(resolved("action::wave", false, frame("f4", "4")));
  bus.publish(resolved("action::jump", false, frame("f4", "4")));
  bus.publish(resolved("face::smile", false, frame("f4", "4")));
  bus.publish(resolved("action::nod", 0.0, frame("f4", "4")));
  loop.runPending();

  ASSERT_EQ(surface.frames.size(), 2U);
  EXPECT_EQ(surface.frames[0].updates.front().name, "action::jump");
  const auto& clears = surface.frames[1];
  EXPECT_EQ(clears.updates, (std::vector<MascotOverlayInputUpdate>{{.name = "action::wave", .value = false}}));
  EXPECT_EQ(clears.evaluationInputName, "action::wave");
  EXPECT_EQ(clears.loopExitMode, MascotBehaviorLoopExitMode::afterLoop);
  EXPECT_EQ(clears.policy, MascotRoutingPolicy{});
  EXPECT_EQ(clears.payload, std::nullopt);
  EXPECT_EQ(surface.remembered.back().first, clears.updates);
  // Every input of a cleared name is proven, the one it cleared included.
  EXPECT_EQ(bus.canvasNames(), (std::vector<std::string>{"action::jump", "action::wave", "action::wave"}));
}

TEST_F(EnvironmentInputCoordinatorTest, ASequenceCountsOnlyWhenItIsAWholeSignedNumber) {
  // A frame with the given text and one with 11: when the text reads as a
  // number other than 11, one of the two is older and is dropped.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"+12", true},
      {"12", true},
      {"-3", true},
      {"12a", false},
      {" 12", false},
      {"+-12", false},
      {"99999999999999999999", false},
      {"", false},
  };
  for (const auto& [text, reads] : cases) {
    SCOPED_TRACE(text);
    coordinator->stop();
    coordinator->install();
    surface = FakeSurface{};
    bus.publish(resolved("face::smile", true, frame("a", text)));
    bus.publish(resolved("face::blink", true, frame("b", "11")));
    loop.runPending();
    EXPECT_EQ(surface.frames.size(), reads ? 1U : 2U);
  }
}

TEST_F(EnvironmentInputCoordinatorTest, AFrameWithoutASequenceIsNeverStale) {
  bus.publish(resolved("face::smile", true, frame("a", "9")));
  bus.publish(resolved("face::blink", true, frame("b", std::nullopt)));
  loop.runPending();
  EXPECT_EQ(surface.frames.size(), 2U);
}

TEST_F(EnvironmentInputCoordinatorTest, WithoutAnOverlayOrPlayerTheProofIsStillPublished) {
  surface.hasRuntime = false;
  bus.publish(resolved("face::smile", true));
  bus.publish(resolved("face::blink", true, frame("f1", "1")));
  loop.runPending();
  EXPECT_EQ(surface.remembered.size(), 2U);
  EXPECT_TRUE(surface.single.empty() && surface.frames.empty());

  overlayAttached = false;
  bus.published.clear();
  bus.publish(resolved("face::smile", true));
  bus.publish(resolved("face::blink", true, frame("f2", "2")));
  loop.runPending();
  EXPECT_EQ(surface.remembered.size(), 2U);
  EXPECT_EQ(bus.canvasNames(), (std::vector<std::string>{"face::smile", "face::blink"}));
}

TEST_F(EnvironmentInputCoordinatorTest, InstallingTwiceSubscribesOnceAndStopStartsAfresh) {
  coordinator->install();
  EXPECT_EQ(bus.subscriptions, 1);

  bus.publish(resolved("face::smile", true, frame("f9", "9")));
  loop.runPending();
  bus.publish(resolved("face::smile", true, frame("pending", "10")));
  coordinator->stop();
  EXPECT_EQ(monitor.stops, 1);
  EXPECT_FALSE(monitor.onInputChanged);
  bus.publish(resolved("face::smile", true));
  loop.runPending();
  EXPECT_EQ(surface.frames.size(), 1U) << "the pending frame is forgotten";
  EXPECT_TRUE(surface.single.empty()) << "no longer subscribed";

  coordinator->install();
  EXPECT_EQ(bus.subscriptions, 2);
  bus.publish(resolved("face::smile", true, frame("f4", "4")));
  loop.runPending();
  EXPECT_EQ(surface.frames.size(), 2U) << "sequences seen before the stop are forgotten";
}

TEST_F(EnvironmentInputCoordinatorTest, AReleasedCoordinatorDoesNothing) {
  bus.publish(resolved("face::smile", true, frame("f1", "1")));
  auto consumer = monitor.onInputChanged;
  coordinator.reset();
  loop.runPending();
  bus.publish(resolved("face::smile", true));
  consumer("activity::isIdle", true);
  EXPECT_TRUE(surface.remembered.empty());
  EXPECT_TRUE(bus.at(MascotInputStage::canvas).empty());
  EXPECT_TRUE(bus.at(MascotInputStage::raw).empty());
}

}  // namespace
}  // namespace tovix::store
