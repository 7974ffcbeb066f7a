#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "agents/connectors/connector_registry.h"
#include "agents/connectors/testing/fake_hook_connector.h"
#include "apps/runtime/app_runtime_manager.h"
#include "control/surface/notification_control_composition.h"
#include "control/surface/testing/action_router_fixture.h"
#include "diagnostics/testing/recording_timeline.h"
#include "doctor/hook_diagnostics/hook_diagnostics.h"
#include "focus/control_session_surface.h"

namespace tovix::apps::testing {

// A built-in app, granted every permission unless its manifest names some,
// that records every call the runtime makes into it, as
// "start", "stop", "timer <name>", "input <name>", "event <connector> <hook>",
// "interaction <connector>" ...
class TestApp : public TovixSystemApp {
 public:
  explicit TestApp(std::string id, TovixAppManifest manifest = {}) : id_(std::move(id)), manifest_(std::move(manifest)) {
    manifest_.id = id_;
    if (manifest_.permissions.empty()) {
      for (const char* permission : {"mascot.behavior", "mascot.action", "mascot.place", "haptic.play", "storage.local",
                                     "surface.panel", "surface.status", "interaction.request", "control.attention"}) {
        manifest_.permissions.push_back({permission});
      }
    }
  }

  std::string id() const override { return id_; }
  control::AgentDisplayInfo displayInfo() const override { return {id_, "circle", {}}; }
  const TovixAppManifest& manifest() const override { return manifest_; }
  bool isAvailable() const override { return available; }
  const SurfaceDeclarations& nativeSurfaces() const override { return surfaces; }
  void start(const AppRuntimeContext& started) override {
    calls.push_back("start");
    context = started;
    if (startHook) startHook(started);
    if (failStart) throw std::runtime_error("cannot start");
  }
  void stop() override { calls.push_back("stop"); }
  void activate() override { calls.push_back("activate"); }
  void onMascotChanged(const mascot::MascotRuntimeSnapshot& mascot) override {
    calls.push_back("mascot " + mascot.id);
  }
  void onTimer(const std::string& name) override {
    calls.push_back("timer " + name);
    if (timerHook) timerHook(name);
  }
  void onInput(const std::string& name, const mascot::ConditionValue&, const AppRuntimeContext&) override {
    calls.push_back("input " + name);
  }
  void onConnectorEvent(const agents::AgentEvent& event, const std::string& connectorId,
                        const AppRuntimeContext&) override {
    calls.push_back("event " + connectorId + " " + event.hookEventName());
  }
  platform::Task<void> onConnectorInteraction(control::ConnectorInteraction interaction, std::string connectorId,
                                              AppRuntimeContext context) override;

  bool available = true;
  bool failStart = false;
  std::function<void(const AppRuntimeContext&)> startHook;
  std::function<void(const std::string& timer)> timerHook;
  SurfaceDeclarations surfaces;
  std::vector<std::string> calls;
  std::optional<AppRuntimeContext> context;
  int interactionsEnded = 0;

 private:
  std::string id_;
  TovixAppManifest manifest_;
};

// The runtime over a real notification store, control layer and connector
// registry, all on one manual loop; nothing is bound until a test binds.
class RuntimeFixture : public control::testing::ActionRouterFixture {
 protected:
  // Without a surface path, the manager's no-op one.
  explicit RuntimeFixture(std::shared_ptr<AppRuntimeSurfaceRouting> surfaces = nullptr);
  ~RuntimeFixture() override;

  // Binds the bus and starts every registered app that is not running.
  void startPass();
  std::shared_ptr<TestApp> registerApp(std::string id, TovixAppManifest manifest = {});
  // The "app.lifecycle.changed" records of one app as "state" or "state/reason".
  std::vector<std::string> lifecycle(const std::string& appId);
  std::shared_ptr<agents::testing::FakeHookConnector> addConnector(const std::string& id);
  void publishRaw(const std::string& name, std::optional<mascot::ConditionValue> value,
                  mascot::MascotInputStage stage = mascot::MascotInputStage::raw);

  diagnostics::testing::RecordingTimeline timeline;
  focus::ControlSessionSurface sessionSurface{sessions, claudeAccounts};
  control::NotificationControlComposition control{{.main = loop,
                                                   .clock = loop.clock(),
                                                   .store = store,
                                                   .sessionReader = sessions,
                                                   .sessionSurface = sessionSurface,
                                                   .terminalFocusChannel = focusChannel,
                                                   .notifications = notifications}};
  mascot::MascotSpeechSurface speech{loop.clock(), loop};
  control::HapticFeedbackChannel haptics{std::make_shared<control::HapticFeedbackArbiter>([] { return true; }),
                                         [this](control::HapticFeedbackStyle) { ++hapticsPlayed; }};
  doctor::HookDiagnostics hookDiagnostics;
  std::shared_ptr<agents::ConnectorRegistry> registry =
      agents::ConnectorRegistry::create({.main = loop, .clock = loop.clock(), .diagnostics = hookDiagnostics});
  std::map<std::string, std::int64_t> unread;
  std::shared_ptr<mascot::EventBus> bus =
      std::make_shared<mascot::EventBus>(mascot::MascotInputs([this] { return unread; }));
  std::set<std::string> pausedIds;
  bool mascotPaused = false;
  int hapticsPlayed = 0;
  std::vector<agents::AgentSource> activityAsked;
  std::shared_ptr<AppRuntimeManager> manager;
};

}  // namespace tovix::apps::testing
