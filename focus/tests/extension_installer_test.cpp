#include "focus/extension_installer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "focus/extension_error.h"
#include "platform/manual_loop.h"
#include "platform/testing/temp_folder.h"

namespace tovix::focus {
namespace {

namespace fs = std::filesystem;
using Kind = IDEStatus::ProbeFailure::Kind;

std::string readAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Answers every run with a set result.
class CannedProcessRunner final : public platform::ProcessRunner {
 public:
  explicit CannedProcessRunner(platform::ProcessResult result) : result_(std::move(result)) {}
  platform::ProcessResult run(const platform::ProcessRequest&) const override { return result_; }

 private:
  platform::ProcessResult result_;
};

// A home folder, a PATH of fake editor programs that log their arguments to
// calls.log, and the application's resource folder.
class ExtensionInstallerTest : public ::testing::Test {
 protected:
  ExtensionInstallerTest() {
    fs::create_directories(bin);
    fs::create_directories(resources);
  }

  ExtensionInstaller installer(const platform::ProcessRunner& runner) const {
    return ExtensionInstaller(platform::Paths(home), bin.string(), resources, runner);
  }
  ExtensionInstaller installer() const { return installer(processes); }

  // A program on PATH that logs "<name> <arguments>" and then runs `body`.
  fs::path fakeProgram(const std::string& name, const std::string& body = "exit 0") const {
    const fs::path path = bin / name;
    std::ofstream(path) << "#!/bin/sh\necho \"" << name << " $*\" >> '" << callLog.string() << "'\n" << body << "\n";
    fs::permissions(path, fs::perms::owner_all);
    return path;
  }
  // An unzip that unpacks the plugin folder into the folder after -d.
  void fakeUnzip() const { fakeProgram("unzip", "mkdir -p \"$4/tovix-terminal-focus\""); }
  fs::path jetbrainsFolder(const std::string& name) const {
    const fs::path folder = home / ".local/share/JetBrains" / name;
    fs::create_directories(folder);
    return folder;
  }
  void shipFile(std::string_view name) const { std::ofstream(resources / name) << "package"; }
  std::string calls() const { return readAll(callLog); }

  platform::testing::TempFolder temp;
  const fs::path home = temp / "home";
  const fs::path bin = temp / "bin";
  const fs::path resources = temp / "resources";
  const fs::path callLog = temp / "calls.log";
  platform::ProcessRunner processes;
};

TEST_F(ExtensionInstallerTest, WithNoEditorTheFourVSCodeEditorsAreNotDetectedAndNothingInstalls) {
  shipFile(ExtensionInstaller::kVSIXFileName);
  shipFile(ExtensionInstaller::kPluginArchiveName);
  const std::vector<IDEStatus> expected{{"Cursor", "cursor", IDEStatus::NotDetected{}},
                                        {"VS Code", "code", IDEStatus::NotDetected{}},
                                        {"VS Code Insiders", "code-insiders", IDEStatus::NotDetected{}},
                                        {"Windsurf", "windsurf", IDEStatus::NotDetected{}}};
  EXPECT_EQ(installer().allIDEStatuses(), expected);
  try {
    installer().install();
    ADD_FAILURE() << "installed with no editor";
  } catch (const ExtensionError& error) {
    EXPECT_EQ(error.kind(), ExtensionError::Kind::noIDEFound);
    EXPECT_STREQ(error.what(), "No supported IDE found (Cursor, VS Code, Windsurf, JetBrains)");
  }
}

TEST_F(ExtensionInstallerTest, TheExtensionListDecidesEachEditorsState) {
  const fs::path cursor = fakeProgram("cursor");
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
    const auto statuses = installer(runner).allIDEStatuses();
    ASSERT_EQ(statuses.size(), 4u) << c.what;
    EXPECT_EQ(statuses[0].state, c.expected) << c.what;
    EXPECT_EQ(statuses[1].state, IDEStatus::State(IDEStatus::NotDetected{})) << c.what;
  }
}

TEST_F(ExtensionInstallerTest, TheProbeAsksEachFoundEditorForItsExtensionsAndLeavesAntigravityOut) {
  fakeProgram("code", "echo tovix.tovix-terminal-focus");
  fakeProgram("windsurf", "exit 1");
  fakeProgram("antigravity", "echo tovix.tovix-terminal-focus");
  const auto statuses = installer().allIDEStatuses();
  ASSERT_EQ(statuses.size(), 4u);
  EXPECT_EQ(statuses[1].state, IDEStatus::State(IDEStatus::Installed{}));
  EXPECT_EQ(statuses[3].state,
            IDEStatus::State(IDEStatus::ProbeFailure{Kind::nonzeroExit, "Extension list command exited with 1."}));
  EXPECT_EQ(calls(), "code --list-extensions\nwindsurf --list-extensions\n");
}

TEST_F(ExtensionInstallerTest, JetBrainsIdesArePresentByVersionFolderOrLauncherAndReadTheNewestVersion) {
  jetbrainsFolder("WebStorm2024.9");
  fs::create_directories(jetbrainsFolder("WebStorm2024.10") / "tovix-terminal-focus");
  // The professional edition's prefix must not take the community edition's folder.
  jetbrainsFolder("PyCharm2024.1");
  fs::create_directories(jetbrainsFolder("PyCharmCE2025.1") / "tovix-terminal-focus");
  jetbrainsFolder("GoLandSettings");
  jetbrainsFolder("Toolbox");
  fakeProgram("idea-community");

  const auto statuses = installer().allIDEStatuses();
  const std::vector<IDEStatus> jetbrains(statuses.begin() + 4, statuses.end());
  const std::vector<IDEStatus> expected{{"PyCharm", "pycharm", IDEStatus::NotInstalled{}},
                                        {"PyCharm CE", "pycharm-ce", IDEStatus::Installed{}},
                                        {"IntelliJ IDEA CE", "idea-ce", IDEStatus::NotInstalled{}},
                                        {"WebStorm", "webstorm", IDEStatus::Installed{}}};
  EXPECT_EQ(jetbrains, expected);
}

TEST_F(ExtensionInstallerTest, InstallingEverywhereRunsEachFoundEditorAndUnpacksThePlugin) {
  shipFile(ExtensionInstaller::kVSIXFileName);
  shipFile(ExtensionInstaller::kPluginArchiveName);
  fakeProgram("cursor", "exit 1");
  fakeProgram("code");
  fakeProgram("antigravity");
  fakeUnzip();
  const fs::path webstorm = jetbrainsFolder("WebStorm2024.3");
  fs::create_directories(webstorm / "tovix-terminal-focus" / "stale");

  installer().install();
  const std::string vsix = (resources / ExtensionInstaller::kVSIXFileName).string();
  const std::string zip = (resources / ExtensionInstaller::kPluginArchiveName).string();
  EXPECT_EQ(calls(), "cursor --install-extension " + vsix + " --force\ncode --install-extension " + vsix +
                         " --force\nunzip -o " + zip + " -d " + webstorm.string() + "\n");
  EXPECT_TRUE(fs::exists(webstorm / "tovix-terminal-focus"));
  EXPECT_FALSE(fs::exists(webstorm / "tovix-terminal-focus" / "stale")) << "an old plugin folder goes first";
}

TEST_F(ExtensionInstallerTest, WithoutThePackageOnlyThePluginInstalls) {
  shipFile(ExtensionInstaller::kPluginArchiveName);
  fakeProgram("code");
  fakeUnzip();
  jetbrainsFolder("Rider2025.1");
  installer().install();
  EXPECT_EQ(calls().find("code"), std::string::npos);
  EXPECT_TRUE(fs::exists(home / ".local/share/JetBrains/Rider2025.1/tovix-terminal-focus"));
}

TEST_F(ExtensionInstallerTest, InstallingIntoOneEditorReportsWhatIsMissing) {
  fakeProgram("cursor", "exit 1");
  fakeProgram("code");
  fakeProgram("antigravity");
  fakeProgram("webstorm");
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
    if (c.shipped) shipFile(ExtensionInstaller::kVSIXFileName);
    try {
      installer().install(c.command);
      EXPECT_EQ(c.expected, std::nullopt) << c.command;
    } catch (const ExtensionError& error) {
      EXPECT_EQ(std::optional(error.kind()), c.expected) << c.command;
    }
  }
  EXPECT_NE(calls().find("antigravity --install-extension"), std::string::npos);
}

TEST_F(ExtensionInstallerTest, AJetBrainsIdeWithoutAVersionFolderGetsOneFromItsInstalledVersion) {
  shipFile(ExtensionInstaller::kPluginArchiveName);
  fakeUnzip();
  const fs::path ide = temp / "opt/WebStorm-251";
  fs::create_directories(ide / "bin");
  std::ofstream(ide / "product-info.json") << R"({"name": "WebStorm", "version": "2025.1.2"})";
  std::ofstream(ide / "bin/webstorm.sh") << "#!/bin/sh\n";
  fs::permissions(ide / "bin/webstorm.sh", fs::perms::owner_all);
  fs::create_symlink(ide / "bin/webstorm.sh", bin / "webstorm");

  installer().install("webstorm");
  EXPECT_TRUE(fs::exists(home / ".local/share/JetBrains/WebStorm2025.1/tovix-terminal-focus"));
}

TEST_F(ExtensionInstallerTest, RemovingFromOneEditorAndFromAll) {
  fakeProgram("code");
  fakeProgram("cursor", "exit 1");
  fakeProgram("antigravity", "exit 3");
  const fs::path plugin = jetbrainsFolder("CLion2024.2") / "tovix-terminal-focus";
  fs::create_directories(plugin);

  installer().uninstall("code");
  EXPECT_EQ(calls(), "code --uninstall-extension tovix.tovix-terminal-focus\n");
  EXPECT_THROW(installer().uninstall("cursor"), ExtensionError);
  installer().uninstall("clion");
  EXPECT_FALSE(fs::exists(plugin));
  EXPECT_THROW(installer().uninstall("clion"), fs::filesystem_error) << "the plugin is already gone";
  EXPECT_THROW(installer().uninstall("rider"), ExtensionError);

  fs::create_directories(plugin);
  fs::remove(callLog);
  installer().uninstall();
  EXPECT_EQ(calls(),
            "cursor --uninstall-extension tovix.tovix-terminal-focus\n"
            "code --uninstall-extension tovix.tovix-terminal-focus\n"
            "antigravity --uninstall-extension tovix.tovix-terminal-focus\n");
  EXPECT_FALSE(fs::exists(plugin));
}

TEST_F(ExtensionInstallerTest, ThePermissionPromptOpensTheFirstPresentEditorsSetupLinkLater) {
  EXPECT_EQ(installer().permissionPromptLink(), std::nullopt);
  jetbrainsFolder("GoLand2024.3");
  EXPECT_EQ(installer().permissionPromptLink(), "goland://tovix-terminal-focus/setup");
  fakeProgram("code");
  fakeProgram("cursor");

  platform::ManualLoop main;
  std::vector<std::string> opened;
  installer().triggerPermissionPrompt(main, [&](const std::string& link) { opened.push_back(link); });
  main.advance(1.4);
  EXPECT_TRUE(opened.empty());
  main.advance(0.1);
  EXPECT_EQ(opened, std::vector<std::string>{"cursor://tovix.tovix-terminal-focus/setup"});
}

TEST_F(ExtensionInstallerTest, ShippedFilesComeFromTheResourcesElseTheHomeFolder) {
  EXPECT_EQ(installer().bundledVSIXPath(), temp / "home/.tovix-desktop/extensions/tovix-terminal-focus.vsix");
  shipFile(ExtensionInstaller::kPluginArchiveName);
  EXPECT_EQ(installer().bundledJetBrainsPluginPath(), resources / "tovix-terminal-focus-jetbrains.zip");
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
