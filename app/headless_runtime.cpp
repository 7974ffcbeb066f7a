#include "app/headless_runtime.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/log.h"

namespace tovix::app {

namespace {

std::optional<std::string> environmentValue(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

std::unique_ptr<platform::Defaults> openAppDefaults(const platform::Paths& paths, const platform::Clock& clock) {
  auto defaults = platform::Defaults::appSuite(paths, clock);
  defaults->registerDefaults({{diagnostics::AnalyticsService::optInKey, true}});
  return defaults;
}

}  // namespace

HeadlessRuntime::HeadlessRuntime(platform::Executor& main, const platform::Paths& paths, const platform::Clock& clock)
    : main_(main),
      paths_(paths),
      clock_(clock),
      appDefaults_(openAppDefaults(paths, clock)),
      secrets_(platform::SecretStore::open({.fallbackFile = paths.appConfigFolder() / "secrets.json",
                                            .sessionBusAddress = environmentValue("DBUS_SESSION_BUS_ADDRESS")},
                                           clock)),
      apiToken_(*secrets_, std::string(server::HTTPToken::kApiAccount)),
      hookToken_(*secrets_, std::string(server::HTTPToken::kHookAccount)),
      analytics_(*appDefaults_, paths, analyticsSink_),
      crashDiagnostics_(*appDefaults_, analytics_),
      portFiles_(paths.tovixHome(), static_cast<long>(::getpid())),
      io_(2),
      listeners_(io_, {}) {
  connectors_ = agents::ConnectorRegistry::create({.main = main_, .clock = clock_, .diagnostics = hookDiagnostics_});
  server_ = server::LocalServer::create({.main = main_,
                                         .appDefaults = *appDefaults_,
                                         .listeners = listeners_,
                                         .portFiles = portFiles_,
                                         .hookDiagnostics = hookDiagnostics_,
                                         .crashDiagnostics = crashDiagnostics_,
                                         .clock = clock_,
                                         .apiToken = apiToken_,
                                         .hookToken = hookToken_});
  router_ = server::LocalHookRouter::create(*server_, *connectors_,
                                            {.main = main_, .diagnostics = hookDiagnostics_,
                                             .analytics = analytics_, .clock = clock_});
}

HeadlessRuntime::~HeadlessRuntime() { stop(); }

void HeadlessRuntime::start() {
  // Both tokens are read once here, so the I/O threads never wait on the
  // secret store.
  apiToken_.current();
  router_->wire();
  try {
    server_->start();
  } catch (const std::system_error& error) {
    platform::consoleLine(std::string("Server failed to start: ") + error.what());
  }
}

void HeadlessRuntime::stop() {
  server_->stop();
  portFiles_.removeIfOwned();
}

}  // namespace tovix::app
