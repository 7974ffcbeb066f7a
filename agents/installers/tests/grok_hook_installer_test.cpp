#include "agents/installers/grok_hook_installer.h"

#include <gtest/gtest.h>

#include "agents/installers/grok_install_error.h"
#include "agents/installers/grok_leader_config.h"
#include "agents/installers/testing/hook_test_home.h"
#include "platform/json_text.h"

namespace tovix::agents {
namespace {

namespace fs = std::filesystem;
using testing::HookTestHome;

constexpr const char* kLines = "# Tovix Desktop enables direct overlay answers.\nuse_leader = true\n";

TEST(GrokLeaderConfigTest, ReadsAndTurnsOnLeaderModeLineByLine) {
  struct Case {
    std::string text;
    std::optional<bool> setting;
    std::string enabled;  // empty: unchanged
  };
  const Case cases[] = {
      {"", std::nullopt, std::string("[cli]\n") + kLines},
      {"model = \"x\"", std::nullopt, std::string("model = \"x\"\n\n[cli]\n") + kLines},
      {"a = 1\n", std::nullopt, std::string("a = 1\n\n[cli]\n") + kLines},
      {"[ cli ] # mine\r\ntheme = 1\n", std::nullopt, std::string("[ cli ] # mine\r\n") + kLines + "theme = 1\n"},
      {"[cli]\nuse_leader = true # on\n", true, ""},
      {"[cli]\nuse_leader=false\n", false, ""},
      {"use_leader = true\n[cli]\n", std::nullopt, std::string("use_leader = true\n[cli]\n") + kLines},
      {"[cli]\n[other]\nuse_leader = true\n", std::nullopt,
       std::string("[cli]\n") + kLines + "[other]\nuse_leader = true\n"},
      {"[cli]\nuse_leaders = true\n", std::nullopt, std::string("[cli]\n") + kLines + "use_leaders = true\n"},
      {"[cli]\nuse_leader = yes\nuse_leader = true\n", true, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GrokLeaderConfig::leaderSetting(c.text), c.setting) << c.text;
    if (c.setting == false) {
      EXPECT_THROW(GrokLeaderConfig::enablingLeaderMode(c.text, "/c.toml"), GrokInstallError) << c.text;
    } else {
      EXPECT_EQ(GrokLeaderConfig::enablingLeaderMode(c.text, "/c.toml"), c.enabled.empty() ? c.text : c.enabled)
          << c.text;
    }
  }
}

class GrokHookInstallerTest : public ::testing::Test {
 protected:
  HookTestHome home;
  GrokHookInstaller installer{home.surroundings()};
};

TEST_F(GrokHookInstallerTest, InstallsItsHooksFileAndLeaderModeOnceAndRemovesOnlyItsFile) {
  HookTestHome::write(installer.configPath(), "[cli]\ntheme = \"dark\"\n");
  home.flags.setDisabled("grok-build", true);
  installer.install();

  const auto file = platform::parseJson(HookTestHome::read(installer.hooksFilePath()));
  ASSERT_TRUE(file);
  EXPECT_EQ((*file)["hooks"].size(), 15u);
  EXPECT_EQ((*file)["hooks"]["StopCancelled"],
            nlohmann::json::parse(R"([{"hooks":[{"type":"command","timeout":5,"command":")" +
                                  home.program.binaryPath().string() + R"( --source grok-build"}]}])"));
  EXPECT_TRUE(installer.isRegistered());
  EXPECT_TRUE(installer.isLeaderEnabled());
  EXPECT_EQ(HookTestHome::read(installer.configPath()), std::string("[cli]\n") + kLines + "theme = \"dark\"\n");
  EXPECT_EQ(HookTestHome::read(fs::path(installer.configPath()) += ".tovix-bak"), "[cli]\ntheme = \"dark\"\n");
  EXPECT_FALSE(home.flags.isDisabled("grok-build"));

  const std::string config = HookTestHome::read(installer.configPath());
  installer.install();
  EXPECT_EQ(HookTestHome::read(installer.configPath()), config);

  installer.uninstall();
  EXPECT_FALSE(fs::exists(installer.hooksFilePath()));
  EXPECT_TRUE(installer.isLeaderEnabled()) << "leader mode stays";
  EXPECT_TRUE(home.flags.isDisabled("grok-build"));
}

TEST_F(GrokHookInstallerTest, LeavesFilesThatAreNotItsOwnAndAnExplicitlyDisabledLeader) {
  home.environment["GROK_HOME"] = "  " + (home.temp / "grok").string() + "\n";
  EXPECT_EQ(installer.grokHome(), home.temp / "grok");

  auto file = nlohmann::json::parse(installer.managedHookData());
  file["hooks"].erase("SessionEnd");
  HookTestHome::write(installer.hooksFilePath(), file.dump());
  EXPECT_FALSE(installer.isRegistered());
  try {
    installer.install();
    FAIL();
  } catch (const GrokInstallError& error) {
    EXPECT_EQ(error.what(), "Tovix found a non-Tovix hook at " + installer.hooksFilePath().string() +
                                " and left it unchanged.");
  }
  installer.uninstall();
  EXPECT_EQ(HookTestHome::read(installer.hooksFilePath()), file.dump()) << "not removed";

  fs::remove(installer.hooksFilePath());
  HookTestHome::write(installer.configPath(), "[cli]\nuse_leader = false\n");
  EXPECT_THROW(installer.install(), GrokInstallError);
  EXPECT_EQ(HookTestHome::read(installer.configPath()), "[cli]\nuse_leader = false\n");
  EXPECT_TRUE(installer.isRegistered()) << "the hooks file was written first";

  HookTestHome::write(installer.configPath(), "\xff\xfe");
  try {
    installer.install();
    FAIL();
  } catch (const GrokInstallError& error) {
    EXPECT_EQ(error.kind(), GrokInstallError::Kind::configUnreadable);
  }
}

TEST_F(GrokHookInstallerTest, CountsAQuotedCommandWithExtraArgumentsAsOurs) {
  HookTestHome spaced("my home");
  GrokHookInstaller other{spaced.surroundings()};
  auto file = nlohmann::json::parse(other.managedHookData());
  for (auto& [event, groups] : file["hooks"].items())
    groups[0]["hooks"][0]["command"] = other.commandString() + " --verbose";
  HookTestHome::write(other.hooksFilePath(), file.dump());
  EXPECT_TRUE(other.isRegistered());
  EXPECT_NE(other.commandString().find("'"), std::string::npos);
}

}  // namespace
}  // namespace tovix::agents
