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
#include "apps/runtime/testing/test_app.h"
#include "control/surface/notification_control_composition.h"
#include "control/surface/testing/action_router_fixture.h"
#include "diagnostics/testing/recording_timeline.h"
#include "doctor/hook_diagnostics/hook_diagnostics.h"
#include "focus/control_session_surface.h"

namespace tovix::apps::testing {

// The runtime over a real notification store, control layer and connector
// registry, all on one manual loop; nothing is bound until a test binds.
class RuntimeFixture : public control::testing::ActionRouterFixture {
 protected:
  // Without a surface path, the manager's no-op one.
  explicit RuntimeFixture(std::shared_ptr<AppRuntimeSurfaceRouting> surfaces = nullptr);
  ~RuntimeFixture() override;

  // Stops the manager and makes a new one whose arguments `adjust` changed
  // first, for bindings of members a derived fixture owns.
  void remakeManager(const std::function<void(AppRuntimeManager::Arguments&)>& adjust,
                     std::shared_ptr<AppRuntimeSurfaceRouting> surfaces = nullptr);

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
