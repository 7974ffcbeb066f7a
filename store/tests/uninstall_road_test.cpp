#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "agents/installers/settings_file_writer.h"
#include "store/tests/app_road_fixture.h"
#include "agents/installers/uninstaller.h"
#include "server/http_token.h"

namespace tovix::store {
namespace {

namespace fs = std::filesystem;

// The running program after its launch re-sync put Claude Code's hooks in.
class UninstallRoad : public AppRoadFixture {
 protected:
  UninstallRoad() { EXPECT_TRUE(pumpUntil([&] { return hooks().isRegistered(hooks().claude()); })); }

  agents::HookInstaller& hooks() { return runtime->hookInstallers().hooks(); }

  // Codex's hooks and both plug-ins, besides Claude Code's hooks.
  void installEverything() {
    hooks().install(hooks().codex());
    runtime->pluginInstallers().hermes().install();
    runtime->pluginInstallers().openCode().install();
  }

  // Runs the uninstaller through the runtime until it quits.
  agents::UninstallReport uninstall() {
    std::optional<agents::UninstallReport> report;
    bool quit = false;
    runtime->uninstall([&](const agents::UninstallReport& finished) { report = finished; }, [&] { quit = true; });
    EXPECT_TRUE(pumpUntil([&] { return quit; }));
    EXPECT_TRUE(report.has_value());
    return report.value_or(agents::UninstallReport{});
  }

  bool tokenStored(std::string_view account) {
    return standIns.secrets.read(std::string(server::HTTPToken::kService), std::string(account)).status ==
           platform::SecretStatus::ok;
  }

  fs::path hookProgram() { return runtime->hookInstallers().program().binaryPath(); }
};

TEST_F(UninstallRoad, TakesTovixOutOfTheAgentsAndOffTheMachineThenQuits) {
  installEverything();
  ASSERT_TRUE(fs::exists(hookProgram()));
  ASSERT_TRUE(tokenStored(server::HTTPToken::kHookAccount));

  const auto report = uninstall();

  EXPECT_TRUE(report.succeeded()) << (report.failedRemovals.empty() ? "" : report.failedRemovals.front());
  EXPECT_FALSE(hooks().isRegistered(hooks().claude()));
  EXPECT_FALSE(hooks().isRegistered(hooks().codex()));
  EXPECT_FALSE(runtime->pluginInstallers().hermes().isInstalled());
  EXPECT_FALSE(fs::exists(home.path() / ".config/opencode/plugins/tovix-desktop.js"));
  for (const auto& folder : {paths.tovixHome(), paths.appConfigFolder(), paths.appDataFolder(), paths.appCacheFolder()})
    EXPECT_FALSE(fs::exists(folder)) << folder;
  EXPECT_FALSE(tokenStored(server::HTTPToken::kHookAccount));
  EXPECT_FALSE(tokenStored(server::HTTPToken::kApiAccount));
  EXPECT_TRUE(fs::exists(home.path() / ".claude/settings.json")) << "the agent's own settings stay";
}

TEST_F(UninstallRoad, AnUnreadableSettingsFileIsReportedAndItsHookProgramStays) {
  installEverything();
  const auto codexSettings = hooks().codex().settingsPath;
  agents::SettingsFileWriter::write(codexSettings, "{ not json");

  const auto report = uninstall();

  EXPECT_FALSE(report.succeeded());
  ASSERT_EQ(report.failedSteps.size(), 1u);
  EXPECT_EQ(report.failedSteps[0].title, "Codex");
  EXPECT_FALSE(hooks().isRegistered(hooks().claude()));
  EXPECT_TRUE(fs::exists(hookProgram())) << "Codex's hooks still run it";
  EXPECT_FALSE(fs::exists(paths.appDataFolder()));
}

TEST_F(UninstallRoad, WithoutTheHermesPluginHermesIsNeverRun) {
  // The launch's health probes ask every agent's program for its version
  // first.
  ASSERT_TRUE(pumpUntil([&] {
    const auto& snapshots = runtime->appHealth().snapshotsById();
    return snapshots.size() == 7 && std::ranges::all_of(snapshots, [](const auto& entry) {
             return entry.second.phase == diagnostics::AppHealthPhase::succeeded;
           });
  }));
  standIns.processRunner.runs.clear();
  const auto report = uninstall();

  EXPECT_TRUE(report.succeeded());
  for (const auto& run : standIns.processRunner.runs) {
    ASSERT_FALSE(run.empty());
    EXPECT_NE(fs::path(run.front()).filename(), "hermes");
  }
}

}  // namespace
}  // namespace tovix::store
