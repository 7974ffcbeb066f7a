#include <fstream>
#include <string>

#include "app/tests/app_road_fixture.h"

namespace tovix::app {
namespace {

using diagnostics::AppHealthPhase;
using diagnostics::AppHealthRefreshReason;

// The running program probes its coding agents: the fake programs of the
// temporary home, no hooks installed yet.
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

TEST_F(AppHealthRoad, AProbeWhoseProgramHangsIsCutOffByTheTimeLimit) {
  {
    std::ofstream hermes(home.path() / ".local/bin/hermes", std::ios::trunc);
    hermes << "#!/bin/sh\nexec sleep 30\n";
  }
  auto& store = runtime->appHealth();
  store.refresh({"hermes"}, AppHealthRefreshReason::manual);
  const auto phase = [&] { return store.snapshotsById().find("hermes")->second.phase; };
  EXPECT_EQ(phase(), AppHealthPhase::checking);

  loop.advance(diagnostics::AppHealthSnapshotStore::defaultProbeTimeout);
  EXPECT_TRUE(pumpUntil([&] { return phase() == AppHealthPhase::timedOut; }));
  EXPECT_EQ(store.snapshotsById().find("hermes")->second.reason, AppHealthRefreshReason::manual);
}

}  // namespace
}  // namespace tovix::app
