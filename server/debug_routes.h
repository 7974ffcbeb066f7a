#pragma once

#include <memory>

#include "diagnostics/crash_diagnostics_service.h"
#include "platform/executor.h"
#include "server/api_router.h"
#include "server/server_callbacks.h"

namespace tovix::server {

// The routes through which local tools look into the running application:
// the sessions snapshot, the music detection state, a connection-doctor
// report and the crash-reporting test.
struct DebugRoutes {
  platform::Executor& main;
  // Gone with the server; a route whose server has gone answers nothing.
  std::weak_ptr<ServerCallbacks> callbacks;
  diagnostics::CrashDiagnosticsService& crashDiagnostics;

  void addTo(ApiRouter& api) const;
};

}  // namespace tovix::server
