#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "agents/installers/settings_file_writer.h"
#include "server/http_token.h"
#include "store/tests/app_road_fixture.h"

namespace tovix::store {
namespace {

namespace fs = std::filesystem;

// The running program's plug-in installers, with the fake `hermes` and
// `opencode` of the temporary home.
using PluginInstallRoad = AppRoadFixture;

TEST_F(PluginInstallRoad, ThePluginsComeFromTheProgramsFolderWithOneOwnerOnlyTokenFile) {
  auto& plugins = runtime->pluginInstallers();
  plugins.hermes().install();
  plugins.openCode().install();

  EXPECT_TRUE(fs::is_regular_file(home.path() / ".hermes/plugins/tovix/__init__.py"));
  const auto shipped = agents::SettingsFileWriter::read(fs::path(PROGRAM_FOLDER) /
                                                        "OpenCodePlugin/tovix-desktop.js");
  ASSERT_TRUE(shipped.has_value());
  EXPECT_EQ(agents::SettingsFileWriter::read(home.path() / ".config/opencode/plugins/tovix-desktop.js"), shipped);
  const fs::path token = home.path() / ".tovix-desktop/http-api-token";
  struct stat info{};
  ASSERT_EQ(::stat(token.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_TRUE(plugins.tokenFile().isWritten());
}

TEST_F(PluginInstallRoad, TheRunningProgramWritesTheTokenFileBeforeAnyPluginIsInstalled) {
  ASSERT_FALSE(runtime->pluginInstallers().hermes().isInstalled());
  ASSERT_FALSE(runtime->pluginInstallers().openCode().isInstalled());
  const fs::path token = paths.tovixHome() / "http-api-token";
  ASSERT_TRUE(pumpUntil([&] { return fs::exists(token); }));

  // The token the local API takes, as a plug-in reads it.
  const auto apiToken = server::HTTPToken(standIns.secrets, std::string(server::HTTPToken::kApiAccount)).current();
  EXPECT_EQ(agents::SettingsFileWriter::read(token), apiToken + "\n");
  struct stat file{};
  struct stat folder{};
  ASSERT_EQ(::stat(token.c_str(), &file), 0);
  ASSERT_EQ(::stat(paths.tovixHome().c_str(), &folder), 0);
  EXPECT_EQ(file.st_mode & 0777, 0600u);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
}

TEST_F(PluginInstallRoad, OpenCodesRemovalFlagIsStoredOnTheMainLoop) {
  const std::string key(agents::OpenCodePluginInstaller::kExplicitlyDisabledKey);
  runtime->pluginInstallers().openCode().uninstall();
  EXPECT_FALSE(runtime->appDefaults().boolValue(key)) << "the installer's thread never touches the defaults";
  EXPECT_TRUE(pumpUntil([&] { return runtime->appDefaults().boolValue(key); }));
}

}  // namespace
}  // namespace tovix::store
