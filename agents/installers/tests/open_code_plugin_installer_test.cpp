#include "agents/installers/open_code_plugin_installer.h"

#include <gtest/gtest.h>

#include <map>

#include "agents/installers/tests/plugin_installer_fixture.h"

namespace tovix::agents {
namespace {

namespace fs = std::filesystem;

using OpenCodeErrorKind = OpenCodePluginInstaller::InstallError::Kind;
using Status = HookCheck::Status;
using testing::expectInstallError;

constexpr const char* kCurrentPlugin =
    "// Tovix Desktop managed OpenCode plugin.\n// Plugin version: 1.0.0\n// Tested with OpenCode: 1.18.18\n";

class OpenCodePluginInstallerTest : public testing::PluginInstallerFixture {
 protected:
  OpenCodePluginInstaller installer(std::vector<fs::path> resources = {TOVIX_PLUGIN_RESOURCES}) {
    return OpenCodePluginInstaller(
        resolver(),
        [this](const std::string& name) -> std::optional<std::string> {
          const auto found = environment.find(name);
          return found == environment.end() ? std::nullopt : std::optional(found->second);
        },
        tokenFile(), std::move(resources), writer, [this](bool disabled) { explicitlyDisabled = disabled; });
  }

  fs::path pluginFile() const { return home() / ".config/opencode/plugins/tovix-desktop.js"; }

  std::map<std::string, std::string> environment;
  std::optional<bool> explicitlyDisabled;
};

TEST_F(OpenCodePluginInstallerTest, InstallsVerifiesAndRemovesThePluginFile) {
  const HookCheck missing{.id = "opencode_binary",
                               .name = "OpenCode app",
                               .status = Status::warning,
                               .message = "OpenCode was not found on this computer"};
  EXPECT_EQ(installer().verify(), std::vector<HookCheck>{missing});
  program("opencode", "echo 1.18.18\n");
  auto openCode = installer();
  EXPECT_EQ(openCode.status(), (OpenCodePluginInstaller::Status{true, false, false, false}));
  EXPECT_EQ(openCode.verify()[1].status, Status::error);
  EXPECT_EQ(openCode.verify()[1].message, "Tovix OpenCode plugin is missing or outdated");
  EXPECT_EQ(openCode.verify()[2].status, Status::error);

  explicitlyDisabled = true;
  openCode.install();
  EXPECT_EQ(explicitlyDisabled, false);
  EXPECT_EQ(openCode.status(), (OpenCodePluginInstaller::Status{true, true, true, true}));
  EXPECT_EQ(read(pluginFile()), read(fs::path(TOVIX_PLUGIN_RESOURCES) / "OpenCodePlugin/tovix-desktop.js"));
  std::vector<std::string> messages;
  for (const auto& check : openCode.verify()) messages.push_back(check.message);
  EXPECT_EQ(messages, (std::vector<std::string>{"OpenCode detected", "Tovix OpenCode plugin 1.0.0 installed",
                                                "Up to date"}));

  openCode.uninstall();
  EXPECT_EQ(explicitlyDisabled, true);
  EXPECT_FALSE(fs::exists(pluginFile()));
  EXPECT_TRUE(openCode.tokenFile().isWritten()) << "the token file is shared with Hermes";
}

TEST_F(OpenCodePluginInstallerTest, AFileItCannotProveItsOwnIsNeverOverwrittenOrRemoved) {
  program("opencode", "");
  const std::pair<const char*, std::string> foreign[] = {
      {"a user's plugin", "export const Mine = 1;\n"},
      {"a file that is no text", "\xff\xfe Tovix Desktop managed OpenCode plugin.\n"},
  };
  for (const auto& [what, text] : foreign) {
    write(pluginFile(), text);
    auto openCode = installer();
    expectInstallError<OpenCodePluginInstaller::InstallError>(
        [&] { openCode.install(); }, OpenCodeErrorKind::occupiedPlugin,
        "Tovix did not overwrite the existing non-Tovix plugin at " + pluginFile().string() + ".");
    openCode.uninstall();
    EXPECT_EQ(read(pluginFile()), text) << what;
    EXPECT_EQ(explicitlyDisabled, true) << what;
    EXPECT_FALSE(fs::exists(home() / ".tovix-desktop")) << what;
  }

  write(pluginFile(), "// Tovix Desktop managed OpenCode plugin.\n// Plugin version: 0.9.0\n");
  installer().install();
  EXPECT_TRUE(installer().isPluginCurrent()) << "an older plugin of ours is replaced";
}

TEST_F(OpenCodePluginInstallerTest, InstallNeedsTheProgramAndThePluginResource) {
  expectInstallError<OpenCodePluginInstaller::InstallError>([&] { installer().install(); },
                                                            OpenCodeErrorKind::openCodeBinaryNotFound,
                                                            "OpenCode was not found on this computer.");
  program("opencode", "");
  expectInstallError<OpenCodePluginInstaller::InstallError>(
      [&] { installer({temp / "none"}).install(); }, OpenCodeErrorKind::bundledPluginNotFound,
      "The bundled Tovix OpenCode plugin is missing from the app.");
  EXPECT_FALSE(fs::exists(pluginFile().parent_path()));
  EXPECT_EQ(explicitlyDisabled, std::nullopt);
}

TEST_F(OpenCodePluginInstallerTest, ThePluginsFolderFollowsTheEnvironment) {
  const struct {
    std::map<std::string, std::string> environment;
    fs::path expected;
  } cases[] = {
      {{}, home() / ".config/opencode/plugins"},
      {{{"OPENCODE_CONFIG_DIR", "/oc"}, {"XDG_CONFIG_HOME", "/xdg"}}, "/oc/plugins"},
      {{{"OPENCODE_CONFIG_DIR", " \t\n"}, {"XDG_CONFIG_HOME", "/xdg"}}, "/xdg/opencode/plugins"},
      {{{"XDG_CONFIG_HOME", "  "}}, home() / ".config/opencode/plugins"},
  };
  for (const auto& c : cases) {
    environment = c.environment;
    EXPECT_EQ(installer().pluginsDirectory(), c.expected);
  }
}

TEST_F(OpenCodePluginInstallerTest, ThePluginIsCurrentOnlyWithTheVersionHeaderAndTheTestedWithText) {
  const std::pair<std::string, bool> plugins[] = {
      {kCurrentPlugin, true},
      {"  \t// Plugin version:   1.0.0  \r\n// Tovix Desktop managed OpenCode plugin.\nTested with OpenCode: 1.18.18",
       true},
      {"// Plugin version: 1.0.0\n// Tovix Desktop managed OpenCode plugin.\n", false},
      {"// Plugin version: 1.0.1\n// Tested with OpenCode: 1.18.18\n", false},
      {"//Plugin version: 1.0.0\n// Tested with OpenCode: 1.18.18\n", false},
      {"// Plugin version:\n// Plugin version: 1.0.0\n// Tested with OpenCode: 1.18.18\n", false},
  };
  for (const auto& [text, current] : plugins) {
    write(pluginFile(), text);
    EXPECT_EQ(installer().isPluginCurrent(), current) << text;
  }
  EXPECT_EQ(OpenCodePluginInstaller::pluginVersion("//Plugin version: 1.0.0"), std::nullopt);
}

}  // namespace
}  // namespace tovix::agents
