#pragma once

#include <memory>
#include <vector>

#include "dashboard/agent_pages/agent_pages_store.h"
#include "diagnostics/app_health_snapshot_store.h"
#include "diagnostics/diagnostic_breadcrumbs.h"
#include "diagnostics/testing/recording_analytics_sink.h"
#include "platform/manual_loop.h"
#include "server/testing/server_fixture.h"

namespace tovix::agents::testing {

// The central store's part the agent pages use, over a test server's
// surroundings: a manual loop, analytics that record, hook diagnostics and
// the local server.
class AgentPagesHarness final : public AgentPagesStore {
 public:
  diagnostics::AppHealthSnapshotStore& appHealthSnapshotStore() override { return health; }
  const server::LocalServer& localServer() const override { return *server.server; }
  focus::IDEExtensionStatusStore& ideExtensionStatusStore() override { throw std::logic_error("not used here"); }
  void clearHookHealthAlert(AgentSource source) override { clearedAlerts.push_back(source); }

  // The properties of every "desktop_app_connection_action" sent so far.
  std::vector<diagnostics::AnalyticsProperties> connectionActions() const {
    return server.analyticsSink.propertiesOf("desktop_app_connection_action");
  }

  server::testing::ServerFixture server;
  platform::ManualLoop background;
  diagnostics::DiagnosticBreadcrumbs breadcrumbs{server.paths.appDataFolder(), server.loop.clock(), background};
  diagnostics::AppHealthSnapshotStore health{
      {.breadcrumbs = breadcrumbs, .main = server.loop, .background = background, .clock = server.loop.clock()}};
  std::vector<AgentSource> clearedAlerts;
};

}  // namespace tovix::agents::testing
