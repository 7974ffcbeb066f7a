#pragma once

#include <memory>

#include "agents/connectors/connector_registry.h"
#include "diagnostics/analytics_service.h"
#include "diagnostics/crash_diagnostics_service.h"
#include "diagnostics/log_analytics_sink.h"
#include "doctor/hook_diagnostics/hook_diagnostics.h"
#include "platform/clock.h"
#include "platform/defaults.h"
#include "platform/executor.h"
#include "platform/paths.h"
#include "platform/secret_store.h"
#include "server/asio_listener.h"
#include "server/http_token.h"
#include "server/io_threads.h"
#include "server/local_hook_router.h"
#include "server/local_server.h"
#include "server/runtime_port_files.h"

namespace tovix::app {

// The parts of Tovix that run without a display: settings, secrets, the
// local server and the hook routing behind it.
class HeadlessRuntime {
 public:
  HeadlessRuntime(platform::Executor& main, const platform::Paths& paths, const platform::Clock& clock);
  ~HeadlessRuntime();
  HeadlessRuntime(const HeadlessRuntime&) = delete;
  HeadlessRuntime& operator=(const HeadlessRuntime&) = delete;

  void start();
  void stop();

  server::LocalServer& server() { return *server_; }

 private:
  platform::Executor& main_;
  const platform::Paths& paths_;
  const platform::Clock& clock_;
  std::unique_ptr<platform::Defaults> appDefaults_;
  std::unique_ptr<platform::SecretStore> secrets_;
  server::HTTPToken apiToken_;
  server::HTTPToken hookToken_;
  diagnostics::LogAnalyticsSink analyticsSink_;
  diagnostics::AnalyticsService analytics_;
  diagnostics::CrashDiagnosticsService crashDiagnostics_;
  doctor::HookDiagnostics hookDiagnostics_;
  std::shared_ptr<agents::ConnectorRegistry> connectors_;
  server::RuntimePortFiles portFiles_;
  // The I/O threads outlive the server's listener and connections.
  server::IoThreads io_;
  server::AsioListenerFactory listeners_;
  std::shared_ptr<server::LocalServer> server_;
  std::shared_ptr<server::LocalHookRouter> router_;
};

}  // namespace tovix::app
