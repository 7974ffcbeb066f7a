#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/tests/app_road_fixture.h"

namespace tovix::app {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The running program's plug-in installers, with the fake `hermes` and
// `opencode` of the temporary home.
using PluginInstallRoad = AppRoadFixture;

TEST_F(PluginInstallRoad, ThePluginsComeFromTheProgramsFolderWithOneOwnerOnlyTokenFile) {
  auto& plugins = runtime->pluginInstallers();
  plugins.hermes().install();
  plugins.openCode().install();

  EXPECT_TRUE(fs::is_regular_file(home.path() / ".hermes/plugins/tovix/__init__.py"));
  EXPECT_EQ(contentOf(home.path() / ".config/opencode/plugins/tovix-desktop.js"),
            contentOf(fs::path(TOVIX_BINARY).parent_path() / "OpenCodePlugin/tovix-desktop.js"));
  const fs::path token = home.path() / ".tovix-desktop/http-api-token";
  struct stat info{};
  ASSERT_EQ(::stat(token.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_TRUE(plugins.tokenFile().isWritten());
}

TEST_F(PluginInstallRoad, OpenCodesRemovalFlagIsStoredOnTheMainLoop) {
  const std::string key(agents::OpenCodePluginInstaller::kExplicitlyDisabledKey);
  runtime->pluginInstallers().openCode().uninstall();
  EXPECT_FALSE(runtime->appDefaults().boolValue(key)) << "the installer's thread never touches the defaults";
  EXPECT_TRUE(pumpUntil([&] { return runtime->appDefaults().boolValue(key); }));
}

}  // namespace
}  // namespace tovix::app
