#include "agents/installers/hermes_plugin_installer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "agents/installers/tests/plugin_installer_fixture.h"

namespace tovix::agents {
namespace {

namespace fs = std::filesystem;

using Kind = HermesPluginInstaller::InstallError::Kind;
using Status = HookCheck::Status;
using testing::expectInstallError;

constexpr const char* kEnabledConfig = "model: m # mine\nplugins:\n  enabled:\n    - other\n    - tovix\n";

class HermesPluginInstallerTest : public testing::PluginInstallerFixture {
 protected:
  HermesPluginInstaller installer(std::vector<fs::path> resources = {TOVIX_PLUGIN_RESOURCES}) {
    return HermesPluginInstaller(home(), resolver(), processes, tokenFile(), std::move(resources), writer);
  }

  // A `hermes` that records its arguments and turns the plugin on and off in
  // its configuration as the real one does.
  void workingHermes() const {
    program("hermes", "echo \"$@\" >> '" + (temp / "calls").string() + "'\n" +
                          "config='" + config().string() + "'\n" +
                          "case \"$2\" in\n"
                          "  enable) printf 'plugins:\\n  enabled:\\n    - tovix\\n' > \"$config\" ;;\n"
                          "  disable) printf 'plugins:\\n  enabled: []\\n' > \"$config\" ;;\n"
                          "esac\n");
  }

  fs::path config() const { return home() / ".hermes/config.yaml"; }
  fs::path pluginFolder() const { return home() / ".hermes/plugins/tovix"; }
  fs::path tokenPath() const { return home() / ".tovix-desktop/http-api-token"; }

  static std::vector<std::pair<std::string, Status>> summary(const std::vector<HookCheck>& checks) {
    std::vector<std::pair<std::string, Status>> lines;
    for (const auto& check : checks) lines.emplace_back(check.id + ": " + check.message, check.status);
    return lines;
  }
};

TEST_F(HermesPluginInstallerTest, InstallsVerifiesAndRemovesThePluginWithTheHermesProgram) {
  workingHermes();
  const auto hermes = installer();
  EXPECT_EQ(summary(hermes.verify()),
            (std::vector<std::pair<std::string, Status>>{
                {"hermes_binary: Hermes detected", Status::ok},
                {"hermes_plugin_installed: Tovix plugin is not installed", Status::warning},
                {"hermes_plugin_enabled: Run `hermes plugins enable tovix`", Status::warning},
                {"hermes_token_file: Missing or old. Repair renews it.", Status::warning}}));
  EXPECT_FALSE(hermes.verify()[1].canAutoFix) << "nothing installed or enabled yet";

  hermes.install();
  EXPECT_EQ(hermes.status(), (HermesPluginInstaller::Status{true, true, true, true, true}));
  EXPECT_TRUE(fs::exists(pluginFolder() / "__init__.py"));
  EXPECT_FALSE(fs::exists(home() / ".hermes/plugins/.tovix.installing"));
  EXPECT_FALSE(fs::exists(home() / ".hermes/plugins/tovix.bak"));
  EXPECT_EQ(read(tokenPath()), std::string(kToken) + "\n");
  EXPECT_EQ(fs::status(tokenPath()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  for (const auto& check : hermes.verify()) {
    EXPECT_EQ(check.status, Status::ok) << check.id;
    EXPECT_EQ(check.canAutoFix, check.id != "hermes_binary") << check.id;
  }
  EXPECT_EQ(hermes.verify()[1].message, "Installed at ~/.hermes/plugins/tovix");

  hermes.uninstall(true);
  EXPECT_EQ(hermes.status(), (HermesPluginInstaller::Status{true, false, false, false, false}));
  EXPECT_FALSE(fs::exists(tokenPath()));
  EXPECT_EQ(read(temp / "calls"), "plugins enable tovix\nplugins disable tovix\n");
}

TEST_F(HermesPluginInstallerTest, ConcurrentInstallsAndRemovalsTakeTurns) {
  workingHermes();
  const auto hermes = installer();
  std::vector<std::thread> threads;
  std::atomic<int> failures = 0;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&, install = i % 2 == 0] {
      try {
        install ? hermes.install() : hermes.uninstall(false);
      } catch (const std::exception&) {
        ++failures;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures, 0) << "a staging folder or token file shared by two runs at once";
  hermes.install();
  EXPECT_EQ(hermes.status(), (HermesPluginInstaller::Status{true, true, true, true, true}));
  EXPECT_FALSE(fs::exists(home() / ".hermes/plugins/.tovix.installing"));
}

TEST_F(HermesPluginInstallerTest, AFailedEnablePutsThePreviousPluginAndTokenFileBack) {
  program("hermes", "echo 'no such plugin' >&2; echo '  ' ; exit 2\n");
  write(pluginFolder() / "plugin.yaml", "version: 0.9\n");
  const auto hermes = installer();
  expectInstallError<HermesPluginInstaller::InstallError>([&] { hermes.install(); }, Kind::enableFailed,
                                                          "Hermes could not enable the Tovix plugin: no such plugin");
  EXPECT_EQ(read(pluginFolder() / "plugin.yaml"), "version: 0.9\n");
  EXPECT_FALSE(fs::exists(pluginFolder() / "__init__.py"));
  EXPECT_FALSE(fs::exists(tokenPath())) << "there was none before";

  write(tokenPath(), "old token\n");
  EXPECT_THROW(hermes.install(), HermesPluginInstaller::InstallError);
  EXPECT_EQ(read(tokenPath()), "old token\n");
  EXPECT_EQ(fs::status(tokenPath()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(fs::exists(home() / ".hermes/plugins/tovix.bak"));
}

TEST_F(HermesPluginInstallerTest, InstallTouchesNothingWithoutTheProgramOrThePluginResource) {
  expectInstallError<HermesPluginInstaller::InstallError>([&] { installer().install(); }, Kind::hermesBinaryNotFound,
                                                          "Hermes was not found on this computer.");
  workingHermes();
  expectInstallError<HermesPluginInstaller::InstallError>([&] { installer({temp / "none"}).install(); },
                                                          Kind::bundledPluginNotFound,
                                                          "The bundled Tovix Hermes plugin is missing from the app.");
  EXPECT_FALSE(fs::exists(home() / ".hermes"));
  EXPECT_FALSE(fs::exists(temp / "calls"));
}

TEST_F(HermesPluginInstallerTest, WithoutAWorkingProgramUninstallEditsTheConfigurationItself) {
  // A linked dotfile stays linked, and keeps its mode.
  const fs::path dotfile = temp / "dotfiles/hermes.yaml";
  write(dotfile, kEnabledConfig);
  fs::permissions(dotfile, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_directories(config().parent_path());
  fs::create_symlink(dotfile, config());
  write(pluginFolder() / "plugin.yaml", "version: 1.0.0\n");
  write(tokenPath(), "token\n");
  installer().uninstall(true);
  EXPECT_EQ(read(dotfile), "model: m # mine\nplugins:\n  enabled:\n    - other\n");
  EXPECT_TRUE(fs::is_symlink(config()));
  EXPECT_EQ(fs::status(dotfile).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_FALSE(fs::exists(pluginFolder()));
  EXPECT_FALSE(fs::exists(tokenPath()));

  // A failing program: the same fallback, and no error once the plugin is off.
  program("hermes", "echo failed; exit 1\n");
  write(config(), kEnabledConfig);
  installer().uninstall(false);
  EXPECT_FALSE(installer().isEnabled());

  // Not enabled and no program: the configuration is left as it is.
  fs::remove(temp / "bin/hermes");
  const std::string disabled = "plugins:\n  enabled: ['x']\n";
  write(config(), disabled);
  installer().uninstall(true);
  EXPECT_EQ(read(config()), disabled);
}

TEST_F(HermesPluginInstallerTest, APluginStillOnAfterTheProgramDisabledItIsADisableFailure) {
  program("hermes", "exit 0\n");
  write(config(), kEnabledConfig);
  expectInstallError<HermesPluginInstaller::InstallError>([&] { installer().uninstall(true); }, Kind::disableFailed,
                                                          "Hermes could not disable the Tovix plugin.");
  EXPECT_EQ(read(config()), kEnabledConfig) << "the program answered for its own configuration";
}

TEST_F(HermesPluginInstallerTest, VersionsAreReadFromTheFirstVersionLineAndCompareAsText) {
  const std::pair<const char*, std::optional<std::string>> versions[] = {
      {"name: tovix\nversion: \"1.2.0\"\n", "1.2.0"},
      {"  version: '2'  \r\nversion: 3\n", "2"},
      {"version:\nversion: 1.0\n", std::nullopt},
      {"name: tovix\n", std::nullopt},
  };
  for (const auto& [text, version] : versions) EXPECT_EQ(HermesPluginInstaller::pluginVersion(text), version) << text;

  write(temp / "resources/HermesPlugin/tovix/plugin.yaml", "version: 1.2\n");
  write(pluginFolder() / "plugin.yaml", "version: 1.2.0\n");
  EXPECT_FALSE(installer({temp / "resources"}).isPluginCurrent());
  write(pluginFolder() / "plugin.yaml", "version: '1.2'\n");
  EXPECT_TRUE(installer({temp / "resources"}).isPluginCurrent());
  EXPECT_FALSE(installer({temp / "resources"}).isInstalled()) << "no __init__.py";
}

TEST_F(HermesPluginInstallerTest, TheTokenFileCountsAsWrittenWhateverWhiteSpaceFollowsTheToken) {
  const auto token = tokenFile();
  EXPECT_FALSE(token.isWritten());
  write(tokenPath(), std::string(kToken) + "  \n\n");
  EXPECT_TRUE(token.isWritten());
  write(tokenPath(), "other\n");
  EXPECT_FALSE(token.isWritten());
}

}  // namespace
}  // namespace tovix::agents
