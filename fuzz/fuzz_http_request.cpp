// Feeds arbitrary bytes to the local server as one connection's request, and
// the body part of them to the hook decoder the token would otherwise guard.

#include <cstddef>
#include <cstdint>
#include <string>

#include "agents/agent_event.h"
#include "diagnostics/analytics_service.h"
#include "diagnostics/crash_diagnostics_service.h"
#include "diagnostics/file_analytics_sink.h"
#include "platform/in_memory_secret_store.h"
#include "platform/json_reader.h"
#include "platform/log.h"
#include "platform/manual_loop.h"
#include "platform/testing/temp_folder.h"
#include "server/hook_route.h"
#include "server/http_request.h"
#include "server/local_server.h"

namespace {

using namespace tovix;

class DiscardingConnection final : public platform::HeldConnection {
 public:
  bool sendFinal(std::string, std::function<void(bool)>) override { return !std::exchange(sent_, true); }
  void close() override { sent_ = true; }
  bool isOpen() const override { return !sent_; }
  void watchForClose(platform::Executor&, std::function<void()>) override {}

 private:
  bool sent_ = false;
};

class NoListeners final : public server::ListenerFactory {
 public:
  std::shared_ptr<server::Listener> create(std::uint16_t, server::ListenerStateHandler,
                                           server::RequestHandler) override {
    return nullptr;
  }
};

// Everything a server needs, made once for the whole run.
struct Harness {
  Harness() {
    paths = std::make_unique<platform::Paths>(home.path());
    appDefaults = platform::Defaults::appSuite(*paths, loop.clock());
    // Analytics is off (nothing registers it on), so the sink writes nothing.
    sink = std::make_unique<diagnostics::FileAnalyticsSink>(diagnostics::FileAnalyticsSink::defaultFile(*paths),
                                                            loop.clock());
    analytics = std::make_unique<diagnostics::AnalyticsService>(diagnostics::AnalyticsService::Dependencies{
        .appDefaults = *appDefaults, .paths = *paths, .sink = *sink, .main = loop, .clock = loop.clock()});
    crash = std::make_unique<diagnostics::CrashDiagnosticsService>(*appDefaults, *analytics, loop, loop.clock(), "1.0",
                                                                   "1");
    portFiles = std::make_unique<server::RuntimePortFiles>(paths->tovixHome(), 1);
    server = server::LocalServer::create({.main = loop,
                                          .appDefaults = *appDefaults,
                                          .listeners = listeners,
                                          .portFiles = *portFiles,
                                          .hookDiagnostics = hookDiagnostics,
                                          .crashDiagnostics = *crash,
                                          .clock = loop.clock(),
                                          .apiToken = apiToken,
                                          .hookToken = hookToken});
    server->callbacks().onEventReceived = [](const agents::AgentEvent&) {};
  }

  platform::testing::TempFolder home;  // first made, last removed
  platform::ManualLoop loop;
  std::unique_ptr<platform::Paths> paths;
  std::unique_ptr<platform::Defaults> appDefaults;
  platform::InMemorySecretStore secrets;
  server::HTTPToken apiToken{secrets, "http-api-token"};
  server::HTTPToken hookToken{secrets, "hook-token"};
  std::unique_ptr<diagnostics::FileAnalyticsSink> sink;
  std::unique_ptr<diagnostics::AnalyticsService> analytics;
  std::unique_ptr<diagnostics::CrashDiagnosticsService> crash;
  doctor::HookDiagnostics hookDiagnostics;
  NoListeners listeners;
  std::unique_ptr<server::RuntimePortFiles> portFiles;
  std::shared_ptr<server::LocalServer> server;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness harness;
  static platform::LogCapture quiet([](platform::LogStream, const std::string&) {});
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  server::framingState(bytes);
  harness.server->handleRequest(bytes, std::make_shared<DiscardingConnection>());
  harness.loop.runPending();

  if (const auto request = server::frameRequest(bytes)) {
    server::HookRoute::isDuplicateGrokCompatibilityHook(request->body);
    try {
      agents::AgentEvent::decode(std::string_view(request->body), harness.loop.clock()).encoded();
    } catch (const platform::DecodingError& error) {
      server::HookRoute::decodeDiagnostic(request->body, error.what());
    }
  }
  return 0;
}
