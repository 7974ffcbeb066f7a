#include "focus/extension_installer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "focus/extension_error.h"
#include "focus/testing/fake_editors.h"
#include "platform/manual_loop.h"
#include "platform/testing/canned_process_runner.h"

namespace tovix::focus {
namespace {

namespace fs = std::filesystem;
using Kind = IDEStatus::ProbeFailure::Kind;

using platform::testing::CannedProcessRunner;

class ExtensionInstallerTest : public ::testing::Test {
 protected:
  testing::FakeEditors editors;
  const fs::path home = editors.home();
  const fs::path bin = editors.bin();
  const fs::path resources = editors.resources();
};

TEST_F(ExtensionInstallerTest, WithNoEditorTheFourVSCodeEditorsAreNotDetectedAndNothingInstalls) {
  editors.ship(ExtensionInstaller::kVSIXFileName);
  editors.ship(ExtensionInstaller::kPluginArchiveName);
  const std::vector<IDEStatus> expected{{"Cursor", "cursor", IDEStatus::NotDetected{}},
                                        {"VS Code", "code", IDEStatus::NotDetected{}},
                                        {"VS Code Insiders", "code-insiders", IDEStatus::NotDetected{}},
                                        {"Windsurf", "windsurf", IDEStatus::NotDetected{}}};
  EXPECT_EQ(editors.installer().allIDEStatuses(), expected);
  try {
    editors.installer().install();
    ADD_FAILURE() << "installed with no editor";
  } catch (const ExtensionError& error) {
    EXPECT_EQ(error.kind(), ExtensionError::Kind::noIDEFound);
    EXPECT_STREQ(error.what(), "No supported IDE found (Cursor, VS Code, Windsurf, JetBrains)");
  }
}

TEST_F(ExtensionInstallerTest, TheExtensionListDecidesEachEditorsState) {
  const fs::path cursor = editors.program("cursor");
  const auto exited = [](int code, std::string out, std::string err) {
    platform::ProcessResult result;
    result.exitCode = code;
    result.standardOutput.bytes = std::move(out);
    result.standardError.bytes = std::move(err);
    return result;
  };
  platform::ProcessResult late;
  late.timedOut = true;
  platform::ProcessResult unstartable;
  unstartable.spawnError = std::make_error_code(std::errc::text_file_busy);
  struct Case {
    const char* what;
    platform::ProcessResult result;
    IDEStatus::State expected;
  };
  const Case cases[] = {
      {"listed among others", exited(0, "ms-python.python\ntovix.tovix-terminal-focus\nx.y\n", ""),
       IDEStatus::Installed{}},
      {"not listed", exited(0, "ms-python.python\nTOVIX.TOVIX-TERMINAL-FOCUS\n", ""), IDEStatus::NotInstalled{}},
      {"exit 1, quiet", exited(1, "", " \n"),
       IDEStatus::ProbeFailure{Kind::nonzeroExit, "Extension list command exited with 1."}},
      {"exit 2, says why", exited(2, "", "  profile locked\n"),
       IDEStatus::ProbeFailure{Kind::nonzeroExit, "profile locked"}},
      {"too slow", late,
       IDEStatus::ProbeFailure{Kind::timedOut, cursor.string() + " did not finish within 8.0s"}},
      {"cannot start", unstartable,
       IDEStatus::ProbeFailure{Kind::launchFailed,
                               "Command failed to launch: " + unstartable.spawnError.message()}},
  };
  for (const auto& c : cases) {
    const CannedProcessRunner runner(c.result);
    const auto statuses = editors.installer(runner).allIDEStatuses();
    ASSERT_EQ(statuses.size(), 4u) << c.what;
    EXPECT_EQ(statuses[0].state, c.expected) << c.what;
    EXPECT_EQ(statuses[1].state, IDEStatus::State(IDEStatus::NotDetected{})) << c.what;
  }
}

TEST_F(ExtensionInstallerTest, TheProbeAsksEachFoundEditorForItsExtensionsAndLeavesAntigravityOut) {
  editors.program("code", "echo tovix.tovix-terminal-focus");
  editors.program("windsurf", "exit 1");
  editors.program("antigravity", "echo tovix.tovix-terminal-focus");
  const auto statuses = editors.installer().allIDEStatuses();
  ASSERT_EQ(statuses.size(), 4u);
  EXPECT_EQ(statuses[1].state, IDEStatus::State(IDEStatus::Installed{}));
  EXPECT_EQ(statuses[3].state,
            IDEStatus::State(IDEStatus::ProbeFailure{Kind::nonzeroExit, "Extension list command exited with 1."}));
  EXPECT_EQ(editors.calls(), "code --list-extensions\nwindsurf --list-extensions\n");
}

TEST_F(ExtensionInstallerTest, JetBrainsIdesArePresentByVersionFolderOrLauncherAndReadTheNewestVersion) {
  editors.jetbrainsFolder("WebStorm2024.9");
  fs::create_directories(editors.jetbrainsFolder("WebStorm2024.10") / "tovix-terminal-focus");
  // The professional edition's prefix must not take the community edition's folder.
  editors.jetbrainsFolder("PyCharm2024.1");
  fs::create_directories(editors.jetbrainsFolder("PyCharmCE2025.1") / "tovix-terminal-focus");
  editors.jetbrainsFolder("GoLandSettings");
  editors.jetbrainsFolder("Toolbox");
  editors.program("idea-community");

  const auto statuses = editors.installer().allIDEStatuses();
  const std::vector<IDEStatus> jetbrains(statuses.begin() + 4, statuses.end());
  const std::vector<IDEStatus> expected{{"PyCharm", "pycharm", IDEStatus::NotInstalled{}},
                                        {"PyCharm CE", "pycharm-ce", IDEStatus::Installed{}},
                                        {"IntelliJ IDEA CE", "idea-ce", IDEStatus::NotInstalled{}},
                                        {"WebStorm", "webstorm", IDEStatus::Installed{}}};
  EXPECT_EQ(jetbrains, expected);
}

TEST_F(ExtensionInstallerTest, InstallingEverywhereRunsEachFoundEditorAndUnpacksThePlugin) {
  editors.ship(ExtensionInstaller::kVSIXFileName);
  editors.ship(ExtensionInstaller::kPluginArchiveName);
  editors.program("cursor", "exit 1");
  editors.program("code");
  editors.program("antigravity");
  editors.unzip();
  const fs::path webstorm = editors.jetbrainsFolder("WebStorm2024.3");
  fs::create_directories(webstorm / "tovix-terminal-focus" / "stale");

  editors.installer().install();
  const std::string vsix = (resources / ExtensionInstaller::kVSIXFileName).string();
  const std::string zip = (resources / ExtensionInstaller::kPluginArchiveName).string();
  EXPECT_EQ(editors.calls(), "cursor --install-extension " + vsix + " --force\ncode --install-extension " + vsix +
                         " --force\nunzip -o " + zip + " -d " + webstorm.string() + "\n");
  EXPECT_TRUE(fs::exists(webstorm / "tovix-terminal-focus"));
  EXPECT_FALSE(fs::exists(webstorm / "tovix-terminal-focus" / "stale")) << "an old plugin folder goes first";
}

TEST_F(ExtensionInstallerTest, WithoutThePackageOnlyThePluginInstalls) {
  editors.ship(ExtensionInstaller::kPluginArchiveName);
  editors.program("code");
  editors.unzip();
  editors.jetbrainsFolder("Rider2025.1");
  editors.installer().install();
  EXPECT_EQ(editors.calls().find("code"), std::string::npos);
  EXPECT_TRUE(fs::exists(home / ".local/share/JetBrains/Rider2025.1/tovix-terminal-focus"));
}

TEST_F(ExtensionInstallerTest, InstallingIntoOneEditorReportsWhatIsMissing) {
  editors.program("cursor", "exit 1");
  editors.program("code");
  editors.program("antigravity");
  editors.program("webstorm");
  struct Case {
    const char* command;
    bool shipped;
    std::optional<ExtensionError::Kind> expected;
  };
  const Case cases[] = {
      {"code", false, ExtensionError::Kind::vsixNotFound},
      {"webstorm", false, ExtensionError::Kind::pluginNotFound},
      {"windsurf", true, ExtensionError::Kind::noIDEFound},
      {"cursor", true, ExtensionError::Kind::noIDEFound},
      {"goland", true, ExtensionError::Kind::noIDEFound},
      {"emacs", true, ExtensionError::Kind::noIDEFound},
      {"antigravity", true, std::nullopt},
      {"code", true, std::nullopt},
  };
  for (const auto& c : cases) {
    if (c.shipped) editors.ship(ExtensionInstaller::kVSIXFileName);
    try {
      editors.installer().install(c.command);
      EXPECT_EQ(c.expected, std::nullopt) << c.command;
    } catch (const ExtensionError& error) {
      EXPECT_EQ(std::optional(error.kind()), c.expected) << c.command;
    }
  }
  EXPECT_NE(editors.calls().find("antigravity --install-extension"), std::string::npos);
}

TEST_F(ExtensionInstallerTest, AJetBrainsIdeWithoutAVersionFolderGetsOneFromItsInstalledVersion) {
  editors.ship(ExtensionInstaller::kPluginArchiveName);
  editors.unzip();
  const fs::path ide = editors.root() / "opt/WebStorm-251";
  fs::create_directories(ide / "bin");
  std::ofstream(ide / "product-info.json") << R"({"name": "WebStorm", "version": "2025.1.2"})";
  std::ofstream(ide / "bin/webstorm.sh") << "#!/bin/sh\n";
  fs::permissions(ide / "bin/webstorm.sh", fs::perms::owner_all);
  fs::create_symlink(ide / "bin/webstorm.sh", bin / "webstorm");

  editors.installer().install("webstorm");
  EXPECT_TRUE(fs::exists(home / ".local/share/JetBrains/WebStorm2025.1/tovix-terminal-focus"));
}

TEST_F(ExtensionInstallerTest, RemovingFromOneEditorAndFromAll) {
  editors.program("code");
  editors.program("cursor", "exit 1");
  editors.program("antigravity", "exit 3");
  const fs::path plugin = editors.jetbrainsFolder("CLion2024.2") / "tovix-terminal-focus";
  fs::create_directories(plugin);

  editors.installer().uninstall("code");
  EXPECT_EQ(editors.calls(), "code --uninstall-extension tovix.tovix-terminal-focus\n");
  EXPECT_THROW(editors.installer().uninstall("cursor"), ExtensionError);
  editors.installer().uninstall("clion");
  EXPECT_FALSE(fs::exists(plugin));
  EXPECT_THROW(editors.installer().uninstall("clion"), fs::filesystem_error) << "the plugin is already gone";
  EXPECT_THROW(editors.installer().uninstall("rider"), ExtensionError);

  fs::create_directories(plugin);
  editors.clearCalls();
  editors.installer().uninstall();
  EXPECT_EQ(editors.calls(),
            "cursor --uninstall-extension tovix.tovix-terminal-focus\n"
            "code --uninstall-extension tovix.tovix-terminal-focus\n"
            "antigravity --uninstall-extension tovix.tovix-terminal-focus\n");
  EXPECT_FALSE(fs::exists(plugin));
}

TEST_F(ExtensionInstallerTest, ThePermissionPromptOpensTheFirstPresentEditorsSetupLinkLater) {
  EXPECT_EQ(editors.installer().permissionPromptLink(), std::nullopt);
  editors.jetbrainsFolder("GoLand2024.3");
  EXPECT_EQ(editors.installer().permissionPromptLink(), "goland://tovix-terminal-focus/setup");
  editors.program("code");
  editors.program("cursor");

  platform::ManualLoop main;
  std::vector<std::string> opened;
  editors.installer().triggerPermissionPrompt(main, [&](const std::string& link) { opened.push_back(link); });
  main.advance(1.4);
  EXPECT_TRUE(opened.empty());
  main.advance(0.1);
  EXPECT_EQ(opened, std::vector<std::string>{"cursor://tovix.tovix-terminal-focus/setup"});
}

TEST_F(ExtensionInstallerTest, ShippedFilesComeFromTheResourcesElseTheHomeFolder) {
  EXPECT_EQ(editors.installer().bundledVSIXPath(), home / ".tovix-desktop/extensions/tovix-terminal-focus.vsix");
  editors.ship(ExtensionInstaller::kPluginArchiveName);
  EXPECT_EQ(editors.installer().bundledJetBrainsPluginPath(), resources / "tovix-terminal-focus-jetbrains.zip");
}

TEST(ExtensionInstallerSchemeTest, BundleIdentifiersMapToSchemes) {
  const std::pair<std::optional<std::string_view>, std::optional<std::string>> cases[] = {
      {"com.todesktop.230313mzl4w4u92", "cursor"},
      {"com.microsoft.VSCode", "vscode"},
      {"com.microsoft.VSCodeInsiders", "vscode-insiders"},
      {"com.exafunction.windsurf", "windsurf"},
      {"com.google.antigravity", "antigravity"},
      {"com.jetbrains.intellij.ce", "idea"},
      {"com.jetbrains.rider", "rider"},
      {"com.apple.Terminal", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& [bundleId, scheme] : cases) {
    EXPECT_EQ(ExtensionInstaller::uriScheme(bundleId), scheme) << bundleId.value_or("(none)");
  }
}

}  // namespace
}  // namespace tovix::focus
