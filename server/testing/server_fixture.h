#pragma once

#include <memory>
#include <string>

#include "diagnostics/analytics_service.h"
#include "diagnostics/crash_diagnostics_service.h"
#include "diagnostics/testing/recording_analytics_sink.h"
#include "doctor/hook_diagnostics/hook_diagnostics.h"
#include "platform/defaults.h"
#include "platform/in_memory_secret_store.h"
#include "platform/manual_loop.h"
#include "platform/paths.h"
#include "platform/testing/fake_held_connection.h"
#include "platform/testing/temp_folder.h"
#include "server/http_token.h"
#include "server/local_server.h"
#include "server/testing/fake_listener_factory.h"

namespace tovix::server::testing {

// A local server with everything around it made for tests: a manual main
// loop, a temporary home, fake listeners (unless the test brings its own),
// and in-memory secrets.
class ServerFixture {
 public:
  static constexpr long kProcessId = 4242;

  explicit ServerFixture(ListenerFactory* listeners = nullptr, LocalServer::Config config = {});
  // A server that tries `port` alone, with no retry passes.
  ServerFixture(ListenerFactory& listeners, std::uint16_t port);

  // A new server over the same surroundings, e.g. after changing the defaults.
  std::shared_ptr<LocalServer> makeServer();

  // Runs `bytes` through the server as one connection's request and returns
  // the connection, for what it was answered.
  std::shared_ptr<platform::testing::FakeHeldConnection> request(const std::string& bytes);
  // A request line, headers and body with Content-Length, and the hook token
  // when `withHookToken`.
  std::string hookRequest(const std::string& body, bool withHookToken = true) const;
  std::string apiRequest(const std::string& method, const std::string& path, const std::string& body = "") const;

  platform::testing::TempFolder home;
  platform::Paths paths{home.path()};
  platform::ManualLoop loop;
  std::unique_ptr<platform::Defaults> appDefaults = platform::Defaults::appSuite(paths, loop.clock());
  platform::InMemorySecretStore secrets;
  HTTPToken apiToken{secrets, std::string(HTTPToken::kApiAccount)};
  HTTPToken hookToken{secrets, std::string(HTTPToken::kHookAccount)};
  diagnostics::testing::RecordingAnalyticsSink analyticsSink;
  diagnostics::AnalyticsService analytics{
      {.appDefaults = *appDefaults, .paths = paths, .sink = analyticsSink, .main = loop, .clock = loop.clock()}};
  diagnostics::CrashDiagnosticsService crash{*appDefaults, analytics, loop, loop.clock(), "1.0", "1"};
  doctor::HookDiagnostics hookDiagnostics;
  FakeListenerFactory fakeListeners;
  RuntimePortFiles portFiles{paths.tovixHome(), kProcessId};
  ListenerFactory& listeners;
  LocalServer::Config config;
  std::shared_ptr<LocalServer> server;
};

}  // namespace tovix::server::testing
