#include <filesystem>
#include <optional>
#include <string>

#include "agents/installers/settings_file_writer.h"
#include "app/tests/app_road_fixture.h"
#include "server/http_token.h"

namespace tovix::app {
namespace {

namespace fs = std::filesystem;

// The running program after its launch re-sync, with Codex's hooks and both
// plug-ins installed too.
class UninstallRoad : public AppRoadFixture {
 protected:
  UninstallRoad() {
    EXPECT_TRUE(pumpUntil([&] { return hooks().isRegistered(hooks().claude()); }));
    hooks().install(hooks().codex());
    runtime->pluginInstallers().hermes().install();
    runtime->pluginInstallers().openCode().install();
  }

  agents::HookInstaller& hooks() { return runtime->hookInstallers().hooks(); }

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

}  // namespace
}  // namespace tovix::app
