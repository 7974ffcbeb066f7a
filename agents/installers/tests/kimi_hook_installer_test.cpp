#include "agents/installers/kimi_hook_installer.h"

#include <gtest/gtest.h>

#include <functional>

#include "agents/installers/kimi_install_error.h"
#include "agents/installers/testing/hook_test_home.h"

namespace tovix::agents {
namespace {

namespace fs = std::filesystem;
using testing::HookTestHome;

TEST(KimiHookTablesTest, DecodesTheStringFormsTheConfigurationUses) {
  struct Case {
    std::string text;
    std::optional<std::string> decoded;
  };
  const Case cases[] = {
      {R"('C:\path' # note)", R"(C:\path)"},
      {R"("a \"quoted\" \u00e9 word")", "a \"quoted\" \u00e9 word"},
      {R"("""triple""")", ""},
      {R"("open)", std::nullopt},
      {"bare", std::nullopt},
      {"", std::nullopt},
      {R"("bad \q")", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(KimiHookTables::decodeTOMLString(c.text), c.decoded) << c.text;
  EXPECT_EQ(KimiHookTables::value("command", "[[hooks]]\ncommander = \"x\"\n  command\t= 'y'\n"), "y");
}

class KimiHookInstallerTest : public ::testing::Test {
 protected:
  std::string table(const std::string& event, const std::string& command) {
    return "[[hooks]]\n# Tovix Desktop managed Kimi Code hook.\nevent = \"" + event + "\"\ncommand = \"" + command +
           "\"\ntimeout = 5\n";
  }

  HookTestHome home;
  KimiHookInstaller installer{home.surroundings()};
  std::string command = home.program.binaryPath().string() + " --source kimi-code";
};

TEST_F(KimiHookInstallerTest, AMissingFileGetsExactlyTheManagedTables) {
  installer.install();
  const std::string text = HookTestHome::read(installer.settingsPath());
  EXPECT_TRUE(text.starts_with(table("SessionStart", command) + "\n" + table("TurnStarted", command)));
  EXPECT_TRUE(text.ends_with("\n" + table("SessionHeartbeat", command)));
  EXPECT_EQ(KimiHookTables::tableBlocks(text).size(), 18u);
  EXPECT_FALSE(fs::exists(fs::path(installer.settingsPath()) += ".tovix-bak"));
  EXPECT_TRUE(installer.isRegistered());
  EXPECT_EQ(installer.verify(), (HookCheck{"hooks_registered_kimi-code", "Kimi Code connection",
                                           HookCheck::Status::ok, "Connected, all 18 events", true}));
}

TEST_F(KimiHookInstallerTest, RenewsItsTablesAtTheEndAndLeavesTheUsersTablesByteForByte) {
  const std::string before = "model = \"k2\"\n\n[ [hooks] ]\nevent = \"Stop\"\ncommand = \"notify-send done\"\n\n";
  const std::string moved = table("Stop", command + " --old") + "\n";
  const std::string after = "[ui]\ntheme = 'dark'";
  HookTestHome::write(installer.settingsPath(), before + moved + after);
  home.flags.setDisabled("kimi-code", true);

  installer.install();
  const std::string text = HookTestHome::read(installer.settingsPath());
  EXPECT_TRUE(text.starts_with(before + after + "\n\n" + table("SessionStart", command))) << text;
  EXPECT_EQ(text.find("--old"), std::string::npos);
  EXPECT_FALSE(home.flags.isDisabled("kimi-code"));
  EXPECT_TRUE(installer.isRegistered());

  installer.install();
  EXPECT_EQ(HookTestHome::read(installer.settingsPath()), text) << "a second install changes nothing";

  installer.uninstall();
  EXPECT_EQ(HookTestHome::read(installer.settingsPath()), before + after + "\n\n");
  EXPECT_TRUE(home.flags.isDisabled("kimi-code"));
  EXPECT_FALSE(installer.isRegistered()) << "the user's table is not ours";
  EXPECT_EQ(installer.verify().message,
            "Not connected: nothing for Tovix in " + installer.settingsPath().string() + ". Repair connects it.");
}

TEST_F(KimiHookInstallerTest, AnAmbiguousOrUnreadableFileStopsEveryChange) {
  const std::string ambiguous = "[[hooks]]\n# Tovix Desktop managed Kimi Code hook.\nevent = \"Stop\"\n";
  HookTestHome::write(installer.settingsPath(), ambiguous);
  const std::vector<std::function<void()>> changes{[&] { installer.install(); }, [&] { installer.uninstall(); }};
  for (const auto& change : changes) {
    try {
      change();
      FAIL();
    } catch (const KimiInstallError& error) {
      EXPECT_EQ(error.what(), "Found an ambiguous Tovix hook in " + installer.settingsPath().string() +
                                  ". Tovix left the Kimi Code configuration unchanged.");
    }
    EXPECT_EQ(HookTestHome::read(installer.settingsPath()), ambiguous);
  }
  EXPECT_FALSE(home.flags.isDisabled("kimi-code"));
  EXPECT_FALSE(installer.isRegistered());

  HookTestHome::write(installer.settingsPath(), "\xc3\x28");
  try {
    installer.uninstall();
    FAIL();
  } catch (const KimiInstallError& error) {
    EXPECT_EQ(error.kind(), KimiInstallError::Kind::settingsUnreadable);
  }
}

TEST_F(KimiHookInstallerTest, ATableMissingItsEventLeavesTheAgentNotConnected) {
  home.environment["KIMI_CODE_HOME"] = " \n";
  EXPECT_EQ(installer.settingsPath(), home.home() / ".kimi-code" / "config.toml");
  installer.install();
  std::string text = HookTestHome::read(installer.settingsPath());
  text.erase(text.find("event = \"Notification\"\n"), std::string("event = \"Notification\"\n").size());
  HookTestHome::write(installer.settingsPath(), text);
  EXPECT_FALSE(installer.isRegistered());
  EXPECT_EQ(installer.verify().status, HookCheck::Status::error);
}

}  // namespace
}  // namespace tovix::agents
