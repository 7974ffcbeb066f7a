#include <fstream>
#include <sstream>
#include <string>

#include "store/tests/app_road_fixture.h"

namespace tovix::store {
namespace {

using diagnostics::AppHealthRefreshReason;

// The controllers of the agents' pages over the running program: its
// installers, health store, hook alerts and Claude Code accounts.
class AgentPagesRoad : public AppRoadFixture {
 protected:
  std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(AgentPagesRoad, InstallingCodexHooksFromItsPageWritesThemAndRecordsTheAction) {
  auto& hooks = runtime->agentPages().hooks();
  hooks.refresh("codex");
  ASSERT_FALSE(hooks.installed().at("codex"));

  hooks.run("codex", true, "install");
  EXPECT_TRUE(hooks.errors().empty());
  EXPECT_TRUE(hooks.installed().at("codex"));
  EXPECT_NE(read(home.path() / ".codex/hooks.json").find("hook-sender --source codex-cli"), std::string::npos);
  const auto events = standIns.analyticsSink.propertiesOf("desktop_app_connection_action");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events.front()["app_id"], "codex");
  EXPECT_EQ(events.front()["result"], "success");
  EXPECT_TRUE(pumpUntil([&] {
    const auto& snapshots = runtime->appHealth().snapshotsById();
    const auto codex = snapshots.find("codex");
    return codex != snapshots.end() && codex->second.reason == AppHealthRefreshReason::installActionCompleted;
  }));
}

TEST_F(AgentPagesRoad, AReinstallThatWorksClearsTheLaunchAlert) {
  ASSERT_TRUE(pumpUntil([&] { return runtime->hookHealth().hookHealthAlerts().empty() &&
                                     !runtime->hookHealth().lastHookInstallError(); }));
  runtime->hookHealth().recordLaunch({{agents::AgentSource::claudeCode, "disk full"}});
  ASSERT_EQ(runtime->hookHealth().hookHealthAlerts().size(), 1u);

  runtime->agentPages().hooks().reinstall("claude-code");
  EXPECT_TRUE(runtime->hookHealth().hookHealthAlerts().empty());
}

TEST_F(AgentPagesRoad, AnAddedClaudeAccountGetsHooksAndJoinsTheRegistry) {
  const auto folder = home.path() / "claude-work";
  std::filesystem::create_directories(folder);
  auto& accounts = runtime->agentPages().claudeAccounts();
  EXPECT_EQ(accounts.attemptAdd("~/claude-work/", agents::ClaudeAccountAddSurface::sheetPath), std::nullopt);

  ASSERT_EQ(runtime->claudeAccounts().extraAccounts().size(), 1u);
  EXPECT_EQ(runtime->claudeAccounts().extraAccounts().front().configDir, folder.string());
  EXPECT_NE(read(folder / "settings.json").find("hook-sender --source claude-code"), std::string::npos);
  EXPECT_EQ(accounts.attemptAdd(folder.string(), agents::ClaudeAccountAddSurface::sheetPath),
            folder.string() + " is already a registered Claude account");
}

}  // namespace
}  // namespace tovix::store
