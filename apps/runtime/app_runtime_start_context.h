#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "agents/agent_source.h"
#include "apps/model/app_runtime_agent_control.h"
#include "apps/model/app_runtime_context.h"
#include "apps/model/app_runtime_control_state_control.h"
#include "apps/model/app_runtime_display_control.h"
#include "apps/runtime/app_local_storage.h"
#include "apps/runtime/app_runtime_control_ports.h"
#include "apps/runtime/app_runtime_mascot_control.h"
#include "apps/runtime/app_runtime_notification_control.h"
#include "mascot/behavior/pipeline/event_bus.h"

namespace tovix::apps {

// What one start pass shares among the apps it starts: the bus, the host
// channels, the one mascot control and the input, interaction and connector
// operations every app receives unchanged. A value; each binding makes a new
// one.
struct AppRuntimeStartContext {
  std::shared_ptr<mascot::EventBus> bus;
  AppRuntimeControlPorts controlPorts;
  std::shared_ptr<AppRuntimeMascotControl> mascotControl;
  std::shared_ptr<AppRuntimeNotificationControl> notificationControl;
  std::shared_ptr<AppRuntimeDisplayControl> displayControl;
  std::shared_ptr<AppRuntimeControlStateControl> appControlStateControl;
  InputsContext inputs;
  InteractionsContext interactions;
  ConnectorsContext connectors;
  std::shared_ptr<AppRuntimeAgentControl> agentControl;

  // The per-app parts of an app's capability context.
  struct AppParts {
    std::string appId;
    // Present for an agent app: its agent context is bound to that source.
    std::optional<agents::AgentSource> agentSource;
    std::shared_ptr<AppLocalStorage> storage;
    SettingsContext settings;
    TovixAppSurfaceContext surfaces;
    mascot::MascotPerformanceComposer::MascotLookup currentMascot;
  };

  // The app's unguarded capability context. `clock` times haptic cool-downs.
  AppRuntimeContext appContext(AppParts parts, const platform::Clock& clock) const;
};

// The agent of an app id: the first source whose app id it is, else unknown.
agents::AgentSource agentSourceOfApp(const std::string& appId);

}  // namespace tovix::apps
