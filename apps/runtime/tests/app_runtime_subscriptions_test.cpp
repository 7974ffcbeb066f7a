#include "apps/runtime/app_runtime_subscriptions.h"

#include <gtest/gtest.h>

#include "control/interactions/testing/bash_request.h"
#include "control/interactions/testing/fake_response_transport.h"
#include "apps/runtime/testing/runtime_fixture.h"

namespace tovix::apps {
namespace {

using Kind = TovixAppSubscription::Kind;
using Strings = std::vector<std::string>;

TovixAppManifest listeningTo(const std::string& connectorId) {
  TovixAppManifest manifest;
  manifest.subscriptions = {{Kind::connectorEvent, connectorId}, {Kind::connectorInteraction, connectorId}};
  return manifest;
}

TovixAppManifest withTimers(std::map<std::string, TovixAppTimerDeclaration> timers) {
  TovixAppManifest manifest;
  manifest.timers = std::move(timers);
  return manifest;
}

class AppRuntimeSubscriptionsTest : public testing::RuntimeFixture {
 protected:
  std::shared_ptr<agents::testing::FakeHookConnector> claude = addConnector("claude-code");

  void emitInteraction(const std::string& toolUseId,
                       std::shared_ptr<control::testing::FakeResponseTransport> transport) {
    auto request = control::testing::bashRequest(toolUseId);
    request.source = "claude-code";
    request.sessionId = "session-" + toolUseId;
    platform::spawn(loop, claude->onInteraction({"claude-code", std::move(request), std::move(transport)}));
    loop.runPending();
  }
};

TEST_F(AppRuntimeSubscriptionsTest, AnAppListeningToAConnectorLeasesItWhileItRuns) {
  registerApp("claude-code", listeningTo("claude-code"));
  auto second = registerApp("second", listeningTo("claude-code"));
  startPass();
  EXPECT_TRUE(registry->isActive("claude-code"));
  EXPECT_EQ(claude->starts, 1);
  EXPECT_EQ(manager->subscriptions().leaseCount("claude-code"), 1u) << "events and interactions: one lease";

  manager->pauseApp("claude-code");
  EXPECT_TRUE(registry->isActive("claude-code")) << "the second app still leases it";
  manager->pauseApp("second");
  EXPECT_FALSE(registry->isActive("claude-code"));
  EXPECT_EQ(claude->stops, 1);
}

TEST_F(AppRuntimeSubscriptionsTest, StoppingTheRuntimeReleasesTheLeases) {
  registerApp("claude-code", listeningTo("claude-code"));
  startPass();
  manager->stop();
  EXPECT_FALSE(registry->isActive("claude-code"));
  EXPECT_EQ(claude->stops, 1);
}

TEST_F(AppRuntimeSubscriptionsTest, AConnectorThatFailedToStartForItsLeaseStartsOnTheRetryAfterAWake) {
  claude->failStart = true;
  registerApp("claude-code", listeningTo("claude-code"));
  startPass();
  EXPECT_EQ(manager->runningApps().size(), 1u) << "a failed connector start does not fail the app";
  EXPECT_EQ(manager->subscriptions().leaseCount("claude-code"), 1u);
  EXPECT_FALSE(registry->isActive("claude-code"));

  claude->failStart = false;
  registry->retryInactiveDemandedConnectors();
  EXPECT_TRUE(registry->isActive("claude-code"));
  EXPECT_EQ(claude->starts, 2);
}

TEST_F(AppRuntimeSubscriptionsTest, AnUnknownConnectorIsSubscribedButNotLeased) {
  auto app = registerApp("ghost", listeningTo("nobody"));
  startPass();
  EXPECT_EQ(manager->subscriptions().leaseCount("ghost"), 0u);
  const auto late = addConnector("nobody");
  late->onEvent(agents::AgentEvent({.hookEventName = "Stop", .sessionId = "s"}, loop.clock()));
  EXPECT_EQ(app->calls, (Strings{"start", "event nobody Stop"}));
}

TEST_F(AppRuntimeSubscriptionsTest, ConnectorEventsReachTheAppUntilItIsPaused) {
  auto app = registerApp("claude-code", listeningTo("claude-code"));
  startPass();
  claude->onEvent(agents::AgentEvent({.hookEventName = "PreToolUse", .sessionId = "s1"}, loop.clock()));
  manager->pauseApp("claude-code");
  claude->onEvent(agents::AgentEvent({.hookEventName = "Stop", .sessionId = "s1"}, loop.clock()));
  EXPECT_EQ(app->calls, (Strings{"start", "event claude-code PreToolUse", "stop"}));
  const auto started = timeline.records("app.callback.started");
  ASSERT_EQ(started.size(), 3u);
  EXPECT_EQ(started[1]["details"]["callback_kind"], "connector_event");
  EXPECT_EQ(started[1]["level"], "diagnostic");
}

TEST_F(AppRuntimeSubscriptionsTest, InteractionsTheAppHandsOnBecomeQueuedRequestCards) {
  auto app = registerApp("claude-code", listeningTo("claude-code"));
  startPass();
  const auto first = std::make_shared<control::testing::FakeResponseTransport>(
      control::ResponseCapabilities{control::ResponseCapability::permissionResponse});
  const auto second = std::make_shared<control::testing::FakeResponseTransport>(
      control::ResponseCapabilities{control::ResponseCapability::permissionResponse});
  emitInteraction("t1", first);
  emitInteraction("t2", second);

  EXPECT_EQ(app->calls, (Strings{"start", "interaction claude-code", "interaction claude-code"}));
  const auto pending = store->pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(app->interactionsEnded, 0) << "the app waits until the user answers";
  EXPECT_TRUE(timeline.records("app.callback.completed").size() == 1u) << "only the start has completed";

  control.interactionActionRouter().decide(pending[0].id, control::PermissionDecision::allow);
  loop.runPending();
  EXPECT_EQ(app->interactionsEnded, 1);
  EXPECT_EQ(store->pending().size(), 1u);
  EXPECT_EQ(timeline.records("app.callback.completed").size(), 2u);
  EXPECT_EQ((first->sent.size() + second->sent.size()), 1u);

  control.interactionActionRouter().decide(store->pending()[0].id, control::PermissionDecision::deny);
  loop.runPending();
  EXPECT_EQ(app->interactionsEnded, 2);
}

TEST_F(AppRuntimeSubscriptionsTest, TheBusObserverHearsASubmittedInteractionBeforeTheControlLayer) {
  registerApp("claude-code", listeningTo("claude-code"));
  startPass();
  std::vector<std::size_t> pendingWhenHeard;
  bus->setOnInteraction([&](const control::InteractionSubmission& submission) {
    EXPECT_EQ(submission.sourceId, "claude-code");
    pendingWhenHeard.push_back(store->pending().size());
  });
  emitInteraction("t1", std::make_shared<control::testing::FakeResponseTransport>(
                            control::ResponseCapabilities{control::ResponseCapability::permissionResponse}));

  EXPECT_EQ(pendingWhenHeard, std::vector<std::size_t>{0});
  ASSERT_EQ(store->pending().size(), 1u);
  control.interactionActionRouter().decide(store->pending()[0].id, control::PermissionDecision::allow);
  loop.runPending();
}

TEST_F(AppRuntimeSubscriptionsTest, InputSubscriptionsHearOnlyRawInputsThatCarryAValue) {
  TovixAppManifest manifest;
  manifest.subscriptions = {{Kind::input, "interactive::hovering"}};
  auto app = registerApp("core", manifest);
  startPass();
  publishRaw("interactive::hovering", true);
  publishRaw("interactive::hovering", std::nullopt);
  publishRaw("interactive::hovering", true, mascot::MascotInputStage::requested);
  publishRaw("interactive::hovering", true, mascot::MascotInputStage::resolved);
  publishRaw("interactive::grabbing", true);
  EXPECT_EQ(app->calls, (Strings{"start", "input interactive::hovering"}));
}

TEST_F(AppRuntimeSubscriptionsTest, ManifestTimersTickAnIntervalAfterStartAndStopWithTheApp) {
  auto app = registerApp("water", withTimers({{"sip", {.everyMinutes = 1.0 / 6}},
                                              {"never", {.everyMinutes = 0}},
                                              {"backwards", {.everyMinutes = -1}},
                                              {"unset", {}}}));
  startPass();
  loop.advance(9.9);
  EXPECT_EQ(app->calls, Strings{"start"});
  loop.advance(0.1);
  EXPECT_EQ(app->calls, (Strings{"start", "timer sip"}));
  loop.advance(10);
  EXPECT_EQ(app->calls, (Strings{"start", "timer sip", "timer sip"}));
  manager->pauseApp("water");
  loop.advance(60);
  EXPECT_EQ(app->calls, (Strings{"start", "timer sip", "timer sip", "stop"}));
}

TEST_F(AppRuntimeSubscriptionsTest, PausingBeforeTheFirstTickMeansNoTick) {
  auto app = registerApp("break", withTimers({{"check", {.everyMinutes = 0.5}}}));
  startPass();
  loop.advance(29);
  manager->pauseApp("break");
  loop.advance(120);
  EXPECT_EQ(app->calls, (Strings{"start", "stop"}));
}

TEST_F(AppRuntimeSubscriptionsTest, TheNextTickIsOneIntervalAfterTheLastTickReturned) {
  auto app = registerApp("break", withTimers({{"check", {.everyMinutes = 0.5}}}));
  std::vector<double> ticks;
  const auto origin = loop.clock().uptime();
  app->timerHook = [&](const std::string&) {
    ticks.push_back(loop.clock().uptime() - origin);
    loop.clock().advance(5);  // a tick that takes 5 s
  };
  startPass();
  loop.advance(100);
  EXPECT_EQ(ticks, (std::vector<double>{30, 65, 100}));
}

TEST_F(AppRuntimeSubscriptionsTest, TheRawSnapshotStartsFromTheBusAndFollowsRawInputs) {
  unread["claude-code"] = 2;
  auto app = registerApp("core");
  startPass();
  const auto& inputs = app->context->inputs;
  EXPECT_EQ(inputs.currentValue("claude-code::hasUnread"), mascot::ConditionValue(true));
  unread["claude-code"] = 0;
  EXPECT_EQ(inputs.currentValue("claude-code::hasUnread"), mascot::ConditionValue(true)) << "the snapshot wins";
  publishRaw("claude-code::hasUnread", false);
  EXPECT_EQ(inputs.currentValue("claude-code::hasUnread"), mascot::ConditionValue(false));
  unread["codex"] = 1;
  EXPECT_EQ(inputs.currentValue("codex::hasUnread"), mascot::ConditionValue(true)) << "else the bus's own";
  EXPECT_FALSE(inputs.currentValue("motion::tilting"));
}

}  // namespace
}  // namespace tovix::apps
