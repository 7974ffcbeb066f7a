#include "apps/runtime/app_runtime_manager.h"

#include <gtest/gtest.h>

#include "apps/surface_layout/tovix_app_diagnostic.h"
#include "apps/runtime/gateway_surface_routing.h"
#include "apps/surfaces/testing/recording_surface_presenter.h"
#include "apps/surfaces/tovix_reserved_surface_host_adapter.h"
#include "apps/surfaces/tovix_surface_action_context.h"
#include "apps/runtime/testing/runtime_fixture.h"
#include "agents/connectors/codex_source.h"
#include "agents/monitors/inert_session_monitor.h"
#include "platform/manual_loop.h"

namespace tovix::apps {
namespace {

using Strings = std::vector<std::string>;

class AppRuntimeManagerTest : public testing::RuntimeFixture {};

TEST_F(AppRuntimeManagerTest, EveryRunStateChangeIsOneLifecycleRecord) {
  auto app = registerApp("break");
  manager->registerApp(std::make_shared<testing::TestApp>("break"));  // same id: ignored
  ASSERT_EQ(manager->registeredApps().size(), 1u);
  EXPECT_FALSE(manager->activateApp("break"));

  startPass();
  startPass();
  EXPECT_TRUE(manager->activateApp("break"));
  pausedIds.insert("break");
  manager->pauseApp("break");
  manager->pauseApp("break");  // not running: no record
  EXPECT_FALSE(manager->activateApp("break"));
  startPass();
  pausedIds.clear();
  manager->resumeApp("break");
  manager->resumeApp("break");
  manager->resumeApp("water");
  manager->stop();
  manager->resumeApp("break");

  EXPECT_EQ(lifecycle("break"),
            (Strings{"registered", "activation_rejected/not_running", "running", "start_skipped/already_running",
                     "paused", "activation_rejected/not_running", "start_skipped/paused", "running",
                     "resume_skipped/already_running", "stopped", "resume_skipped/runtime_not_started"}));
  EXPECT_EQ(lifecycle("water"), Strings{"resume_skipped/not_registered"});
  EXPECT_EQ(app->calls, (Strings{"start", "activate", "stop", "start", "stop"}));
  EXPECT_TRUE(manager->registeredApps().empty());

  manager->prepareStartContext(bus);
  manager->resumeApp("break");
  EXPECT_EQ(lifecycle("break").back(), "resume_skipped/not_registered");
}

TEST_F(AppRuntimeManagerTest, AppsThatAreUnavailableOrPausedAreSkippedAndARunningOneWinsOverPaused) {
  auto unavailable = registerApp("music");
  unavailable->available = false;
  auto app = registerApp("break");
  startPass();
  pausedIds.insert("break");
  startPass();
  EXPECT_EQ(lifecycle("music"), (Strings{"registered", "start_skipped/unavailable", "start_skipped/unavailable"}));
  EXPECT_EQ(lifecycle("break"), (Strings{"registered", "running", "start_skipped/already_running"}));
}

TEST_F(AppRuntimeManagerTest, AFailedStartTakesBackWhatTheAppInstalledAndPassesItsErrorOn) {
  addConnector("claude-code");
  TovixAppManifest manifest;
  manifest.subscriptions = {{TovixAppSubscription::Kind::input, "interactive::hovering"},
                            {TovixAppSubscription::Kind::connectorEvent, "claude-code"}};
  manifest.timers = {{"tick", {.everyMinutes = 1}}};
  auto failing = registerApp("failing", manifest);
  failing->failStart = true;
  failing->startHook = [](const AppRuntimeContext& context) {
    context.control.setAttention(control::AppAttentionMode::exclusive, 90, "busy");
  };

  const auto context = manager->prepareStartContext(bus);
  EXPECT_THROW(manager->startRegisteredApp(failing, context), std::runtime_error);

  EXPECT_TRUE(manager->runningApps().empty());
  EXPECT_TRUE(control.appControlStateChannel().statesByAppId().empty());
  EXPECT_EQ(lifecycle("failing"), Strings{"registered"});
  EXPECT_EQ(manager->subscriptions().leaseCount("failing"), 0u);
  EXPECT_FALSE(registry->isActive("claude-code"));
  EXPECT_FALSE(manager->isBound()) << "no app runs: the bindings are released";
  EXPECT_FALSE(manager->mascotControl());
  publishRaw("interactive::hovering", true);
  loop.advance(120);
  EXPECT_EQ(failing->calls, Strings{"start"});
  EXPECT_EQ(timeline.records("app.callback.failed").size(), 1u);
}

TEST_F(AppRuntimeManagerTest, AFailedStartBesideRunningAppsKeepsTheBindings) {
  registerApp("break");
  startPass();
  auto failing = registerApp("failing");
  failing->failStart = true;
  EXPECT_THROW(manager->startRegisteredApp(failing, manager->prepareStartContext(bus)), std::runtime_error);
  EXPECT_TRUE(manager->isBound());
  EXPECT_TRUE(manager->mascotControl());
}

TEST_F(AppRuntimeManagerTest, NativeSurfacesWithErrorsStopTheStartBeforeAnythingIsInstalled) {
  auto app = registerApp("music");
  app->surfaces["card"] = TovixAppSurfaceDeclaration{};  // names no registered view
  const auto context = manager->prepareStartContext(bus);
  EXPECT_THROW(manager->startRegisteredApp(app, context), TovixAppDiagnosticSet);
  EXPECT_TRUE(app->calls.empty());
  EXPECT_EQ(lifecycle("music"), Strings{"registered"});
  EXPECT_TRUE(manager->runningApps().empty());
}

TEST_F(AppRuntimeManagerTest, OneLiveBusAtATime) {
  EXPECT_EQ(manager->prepareStartContext(bus).mascotControl, manager->prepareStartContext(bus).mascotControl);

  auto other =
      std::make_shared<mascot::EventBus>(mascot::MascotInputs([] { return std::map<std::string, std::int64_t>{}; }));
  EXPECT_THROW(manager->prepareStartContext(other), AppRuntimeManagerError);
  bus.reset();
  EXPECT_NO_THROW(manager->prepareStartContext(other));
  manager->stop();
}

TEST_F(AppRuntimeManagerTest, TakingAnAppDownWithdrawsItsMascotRequestsAttentionAndDisplay) {
  auto app = registerApp("break");
  auto other = registerApp("water");
  startPass();
  app->context->mascot.behaviorWithPayloadAndRoutingPolicy({.family = mascot::MascotBehaviorFamily::focus});
  other->context->mascot.behaviorWithPayloadAndRoutingPolicy({.family = mascot::MascotBehaviorFamily::rest});
  app->context->control.setAttention(control::AppAttentionMode::focused, 50, std::nullopt);
  app->context->display.publish({.title = "Break", .priority = 1, .updatedAt = loop.clock().now()});

  ASSERT_TRUE(control.appDisplaySurface().displayState().activeItem);
  ASSERT_FALSE(control.appControlStateChannel().statesByAppId().empty());
  manager->pauseApp("break");

  const auto& requests = manager->mascotControl()->inputArbiter().requestedInputs();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].source, "water");
  EXPECT_TRUE(control.appControlStateChannel().statesByAppId().empty());
  EXPECT_EQ(control.appDisplaySurface().displayState(), control::AppDisplayState::empty());
}

TEST_F(AppRuntimeManagerTest, TheSameMascotCommittedTwiceIsAnnouncedOnce) {
  auto app = registerApp("core");
  startPass();
  const mascot::MascotRuntimeSnapshot pim{.id = "m1", .mascotId = "pim", .slug = "pim"};
  manager->mascotRuntimeDidCommit(pim);
  manager->mascotRuntimeDidCommit(pim);
  EXPECT_EQ(app->calls, (Strings{"start", "mascot m1"}));
  EXPECT_EQ(app->context->mascot.current(), pim);
}

TEST_F(AppRuntimeManagerTest, WithoutTheSurfacePathNoActionOrSettingIsDelivered) {
  registerApp("music");
  startPass();
  EXPECT_FALSE(manager->deliverTovixAppSettingsChanged("music", "volume"));
  EXPECT_FALSE(manager->deliverTovixAppSurfaceAction(TovixSurfaceIdentity::slot("music", "card"), "play", {}));
  const auto completed = timeline.records("app.callback.completed");
  ASSERT_EQ(completed.size(), 3u);  // start, settings, surface action
  EXPECT_EQ(completed[1]["reason"], "delivery_rejected");
  const auto received = timeline.records("surface.action.received");
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0]["details"]["action"], "play");
  EXPECT_EQ(completed[2]["trace_id"], received[0]["trace_id"]);
}

TEST_F(AppRuntimeManagerTest, IngestionStatusFollowsTheHookConnectorAndTheCodexMonitor) {
  struct Case {
    bool hook;
    bool codex;
    AssistantEventIngestionStatus status;
  };
  for (const auto& c : {Case{true, false, {true, "Listening on 45832"}},
                        Case{true, true, {true, "Listening on 45832 + Codex logs"}},
                        Case{false, true, {true, "Listening to Codex logs"}}, Case{false, false, {false, "Offline"}}}) {
    EXPECT_EQ(AppRuntimeManager::assistantEventIngestionStatus(c.hook, 45832, c.codex), c.status);
  }
}

TEST(AssistantEventIngestionStatusTest, AStartedInertCodexMonitorReadsNoLogs) {
  platform::ManualLoop loop;
  const auto codex = agents::CodexSource::create({.main = loop,
                                                  .clock = loop.clock(),
                                                  .monitorFactory = agents::InertSessionMonitor::codexFactory(),
                                                  .monitoringMode = agents::SessionMonitoringMode::shadow,
                                                  .sessionsRoot = "/home/a/.codex/sessions",
                                                  .terminalFocus = {}});
  codex->start();
  EXPECT_EQ(AppRuntimeManager::assistantEventIngestionStatus(true, 45832, codex->isMonitorRunning()),
            (AssistantEventIngestionStatus{true, "Listening on 45832"}));
  EXPECT_EQ(AppRuntimeManager::assistantEventIngestionStatus(false, 45832, codex->isMonitorRunning()),
            (AssistantEventIngestionStatus{false, "Offline"}));
}

// A surface path that records what the manager asks of it.
class RecordingSurfaceRouting final : public AppRuntimeSurfaceRouting {
 public:
  std::set<std::string> registeredViewIds() const override { return {}; }
  TovixAppSurfaceContext context(const std::string& appId,
                                 const std::optional<TovixAppSurfaceSource>& source) override {
    calls.push_back("context " + appId + (source ? " with source" : ""));
    const auto none = [](const auto&...) -> std::optional<std::string> { return std::nullopt; };
    return {.performShow = none,
            .performSpawn = none,
            .performUpdate = none,
            .performHide = none,
            .performClear = [this, appId] { calls.push_back("clear " + appId); }};
  }
  TovixReservedSurfaceAdapterFactory reservedSurfaceAdapters() override {
    return TovixReservedSurfaceHostAdapter::factory(adapterLoop.clock(), adapterLoop);
  }
  std::optional<std::string> presentationId(const TovixSurfaceIdentity&) const override { return "p1"; }
  bool deliverSurfaceAction(const RunningApps& running, const TovixSurfaceIdentity& identity, const std::string& action,
                            const std::optional<agents::AnyCodable>&) override {
    const auto& bound = TovixSurfaceActionScope::context();
    calls.push_back("action " + identity.storageKey() + " " + action + " to " + std::to_string(running.size()) +
                    (bound && bound->presentationId == "p1" ? " in p1" : ""));
    return true;
  }
  bool deliverSettingsChanged(const RunningApps&, const std::string& appId, const std::string& name) override {
    calls.push_back("setting " + appId + " " + name);
    return true;
  }
  void setOnSurfaceAction(SurfaceAction action) override { onSurfaceAction = std::move(action); }
  void setOnMountedSurfacesChanged(std::function<void(const std::set<std::string>&)> onChanged) override {
    onMountedSurfacesChanged = std::move(onChanged);
  }

  platform::ManualLoop adapterLoop;
  Strings calls;
  SurfaceAction onSurfaceAction;
  std::function<void(const std::set<std::string>&)> onMountedSurfacesChanged;
};

// Made before the fixture, which hands it to the manager.
struct WithRecordingSurfaceRouting {
  std::shared_ptr<RecordingSurfaceRouting> routing = std::make_shared<RecordingSurfaceRouting>();
};

class AppRuntimeManagerSurfaceTest : protected WithRecordingSurfaceRouting, public testing::RuntimeFixture {
 protected:
  AppRuntimeManagerSurfaceTest() : RuntimeFixture(routing) {}
};

TEST_F(AppRuntimeManagerSurfaceTest, TheSurfacePathMakesEachAppsSurfacesAndCarriesItsActionsBack) {
  std::set<std::string> mounted;
  manager->setOnTovixAppSurfacesChanged([&](const std::set<std::string>& appIds) { mounted = appIds; });
  registerApp("music");
  startPass();

  EXPECT_TRUE(routing->onSurfaceAction(TovixSurfaceIdentity::instance("music", "card", "i1"), "play", std::nullopt));
  EXPECT_TRUE(manager->deliverTovixAppSettingsChanged("music", "volume"));
  routing->onMountedSurfacesChanged({"music"});
  manager->pauseApp("music");

  EXPECT_EQ(routing->calls, (Strings{"context music", "action music:card:i1 play to 1 in p1", "setting music volume",
                                     "clear music"}));
  EXPECT_EQ(mounted, std::set<std::string>{"music"});
  const auto received = timeline.records("surface.action.received");
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0]["surface_instance_id"], "i1");
  EXPECT_EQ(received[0]["surface_presentation_id"], "p1");
  for (const auto& record : timeline.records("app.callback.started")) {
    if (record["details"]["callback_kind"] != "surface_action") continue;
    EXPECT_EQ(record["parent_event_id"], received[0]["event_id"]);
    EXPECT_EQ(record["surface_presentation_id"], "p1");
  }
}

// The manager over the real surface path, with a presenter that records.
struct WithGatewayRouting {
  platform::ManualLoop surfaceLoop;
  std::shared_ptr<testing::RecordingSurfacePresenter> presenter =
      std::make_shared<testing::RecordingSurfacePresenter>();
  std::shared_ptr<GatewaySurfaceRouting> routing = std::make_shared<GatewaySurfaceRouting>(
      presenter, std::set<std::string>{"water.prompt"}, surfaceLoop.clock(), surfaceLoop);
};

class AppRuntimeManagerGatewayTest : protected WithGatewayRouting, public testing::RuntimeFixture {
 protected:
  AppRuntimeManagerGatewayTest() : RuntimeFixture(routing) {}
};

TEST_F(AppRuntimeManagerGatewayTest, ADeclaredSurfaceShowsAndOnlyItsDeclaredActionsReachTheApp) {
  auto app = registerApp("water");
  TovixAppSurfaceDeclaration prompt;
  prompt.renderer = "native";
  prompt.view = "water.prompt";
  prompt.actions = {"drink"};
  prompt.presentation = TovixAppSurfacePresentation{.preset = TovixSurfaceArchetype::panel};
  app->surfaces["prompt"] = prompt;
  std::optional<std::string> shown;
  app->startHook = [&](const AppRuntimeContext& context) {
    shown = context.surfaces.performShow("prompt", {}, std::nullopt, std::nullopt);
  };
  startPass();
  ASSERT_EQ(shown, "prompt");
  ASSERT_EQ(presenter->calls.size(), 1u);
  EXPECT_TRUE(presenter->calls[0].starts_with("show water:prompt "));

  const auto identity = TovixSurfaceIdentity::slot("water", "prompt");
  presenter->onAction(identity, "drink", std::nullopt);
  presenter->onAction(identity, "spill", std::nullopt);
  manager->pauseApp("water");

  EXPECT_EQ(app->calls, (Strings{"start", "action prompt drink", "stop"}));
  EXPECT_EQ(timeline.records("surface.action.failed").size(), 1u);
  EXPECT_EQ(presenter->calls.back(), "clear water") << "a paused app shows nothing";
}

}  // namespace
}  // namespace tovix::apps
