#include <fstream>
#include <string>

#include "store/tests/app_road_fixture.h"

namespace tovix::store {
namespace {

using diagnostics::AppHealthPhase;
using diagnostics::AppHealthRefreshReason;

// The running program probes its coding agents: the fake programs of the
// temporary home, no hooks installed yet, programs run by a stand-in.
using AppHealthRoad = AppRoadFixture;

TEST_F(AppHealthRoad, LaunchPublishesAProbedSnapshotForEveryCodingAgent) {
  auto& store = runtime->appHealth();
  const auto probed = [&](const std::string& appId) {
    const auto found = store.snapshotsById().find(appId);
    return found != store.snapshotsById().end() && found->second.phase == AppHealthPhase::succeeded;
  };
  const char* const agents[] = {"claude-code", "codex", "kimi-code", "grok-build", "opencode", "cursor", "hermes"};
  ASSERT_TRUE(pumpUntil(
      [&] {
        for (const char* appId : agents)
          if (!probed(appId)) return false;
        return true;
      },
      20));
  for (const char* appId : agents) {
    const auto& snapshot = store.snapshotsById().find(appId)->second;
    EXPECT_EQ(snapshot.reason, AppHealthRefreshReason::appLaunch) << appId;
    EXPECT_TRUE(snapshot.diagnostics.contains("installed_version")) << appId;
  }
  // The fake programs are found; the hooks are not installed in this home.
  EXPECT_EQ(store.snapshotsById().find("kimi-code")->second.diagnostics.at("hook_registered"), "false");
  EXPECT_EQ(store.overviewStatus("hermes"), diagnostics::SystemAppOverviewStatus::disconnected);
}

TEST_F(AppHealthRoad, HermesIsConnectedOnceTheServerDecodedOneOfItsEvents) {
  runtime->pluginInstallers().hermes().install();
  // The runtime's programs are stand-ins here: Hermes's own answer to
  // `plugins enable`.
  std::ofstream(home.path() / ".hermes/config.yaml") << "plugins:\n  enabled:\n    - tovix\n";
  auto& store = runtime->appHealth();
  const auto probedStatus = [&] {
    store.refresh({"hermes"}, AppHealthRefreshReason::manual);
    EXPECT_TRUE(pumpUntil([&] {
      const auto& snapshot = store.snapshotsById().find("hermes")->second;
      return snapshot.phase == AppHealthPhase::succeeded && snapshot.reason == AppHealthRefreshReason::manual;
    }));
    return store.overviewStatus("hermes");
  };
  EXPECT_EQ(probedStatus(), diagnostics::SystemAppOverviewStatus::ready);

  // As the local server files a Hermes plug-in's event.
  runtime->hookDiagnostics().add(
      {.stage = "local_server_decode", .source = "hermes", .sessionId = "h1", .status = "decoded"});
  EXPECT_EQ(probedStatus(), diagnostics::SystemAppOverviewStatus::connected);
}

}  // namespace
}  // namespace tovix::store
