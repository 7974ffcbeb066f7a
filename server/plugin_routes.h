#pragma once

#include <memory>

#include "doctor/hook_diagnostics/hook_diagnostics.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "server/api_router.h"
#include "server/server_callbacks.h"

namespace tovix::server {

// The routes of the Hermes and OpenCode plugins: events are recorded, passed
// on and acknowledged; questions and permission requests hand their open
// connection to the agent source that answers them.
struct PluginRoutes {
  platform::Executor& main;
  // Gone with the server.
  std::weak_ptr<ServerCallbacks> callbacks;
  doctor::HookDiagnostics& diagnostics;
  const platform::Clock& clock;

  void addTo(ApiRouter& api) const;
};

}  // namespace tovix::server
