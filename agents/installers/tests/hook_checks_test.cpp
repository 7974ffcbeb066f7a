#include "agents/installers/hook_checks.h"

#include <gtest/gtest.h>

#include "agents/installers/testing/hook_test_home.h"

namespace tovix::agents {
namespace {

namespace fs = std::filesystem;
using Json = HookInstaller::Json;
using Status = HookCheck::Status;
using testing::HookTestHome;

class HookChecksTest : public ::testing::Test {
 protected:
  HookTestHome home;
  HookInstaller installer{home.surroundings()};
  HookChecks checks{home.program, installer};
};

TEST_F(HookChecksTest, TheProgramChecksFollowTheInstalledAndShippedCopies) {
  EXPECT_EQ(checks.checkBinaryInstalled(),
            (HookCheck{"binary_installed", "Agent link", Status::error, "Missing. Repair puts it back.", true}));
  EXPECT_EQ(checks.checkBinaryUpToDate(), (HookCheck{"binary_current", "Agent link version", Status::warning,
                                                     "Could not tell its version. Repair refreshes it.", true}));

  home.program.ensureBinaryExists();
  EXPECT_EQ(checks.checkBinaryInstalled().status, Status::ok);
  EXPECT_EQ(checks.checkBinaryInstalled().message, "Installed, the small program your agents run to reach Tovix");
  fs::last_write_time(home.program.binaryPath(), fs::last_write_time(home.shippedProgram()));
  EXPECT_EQ(checks.checkBinaryUpToDate().message, "Up to date") << "equal dates";

  fs::last_write_time(home.program.binaryPath(),
                      fs::last_write_time(home.shippedProgram()) - std::chrono::seconds(10));
  EXPECT_EQ(checks.checkBinaryUpToDate().message, "Older than this Tovix. Repair updates it.");

  fs::permissions(home.program.binaryPath(), fs::perms::owner_read);
  EXPECT_EQ(checks.checkBinaryInstalled().status, Status::warning);
  EXPECT_EQ(checks.checkBinaryInstalled().message, "There, but it cannot run. Repair fixes it.");

  fs::remove(home.shippedProgram());
  const HookCheck noShipped = checks.checkBinaryUpToDate();
  EXPECT_EQ(noShipped.status, Status::error);
  EXPECT_EQ(noShipped.message, "Missing from this copy of Tovix. Install Tovix again.");
  EXPECT_FALSE(noShipped.canAutoFix);
}

TEST_F(HookChecksTest, TheHooksCheckCountsMissingEventsAndNamesEachAccount) {
  const auto claude = installer.claude();
  const std::string path = claude.settingsPath.string();
  const std::string notConnected = "Not connected: nothing for Tovix in " + path + ". Repair connects it.";
  EXPECT_EQ(checks.checkHooksRegistered(claude, "", ""),
            (HookCheck{"hooks_registered_claude-code", "Claude Code connection", Status::error, notConnected, true}));
  HookTestHome::write(claude.settingsPath, "{\"model\": \"x\"}");
  EXPECT_EQ(checks.checkHooksRegistered(claude, "", "").message, notConnected) << "no hooks object";

  const std::string bin = home.program.binaryPath().string();
  HookTestHome::write(claude.settingsPath,
                      Json({{"hooks", {{"Stop", {{{"hooks", {{{"command", bin + ".sh"}}}}}}}}}}).dump());
  const HookCheck legacyOnly = checks.checkHooksRegistered(claude, "", "");
  EXPECT_EQ(legacyOnly.status, Status::error);
  EXPECT_EQ(legacyOnly.message, "Partly connected: 17 of 17 events missing. Repair fixes it.");

  installer.install(claude);
  Json settings = installer.readSettings(claude.settingsPath);
  settings["hooks"].erase("Stop");
  HookTestHome::write(claude.settingsPath, settings.dump());
  const HookCheck partly = checks.checkHooksRegistered(claude, "", "");
  EXPECT_EQ(partly.status, Status::warning);
  EXPECT_EQ(partly.message, "Partly connected: 1 of 17 events missing. Repair fixes it.");

  installer.install(claude);
  const fs::path extra = home.temp / "work";
  EXPECT_EQ(checks.verifyClaude({}).size(), 1u);
  const auto all = checks.verifyClaude({{.id = "A1", .label = "Work", .configDir = extra}});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].message, "Connected, all 17 events");
  EXPECT_EQ(all[1].id, "hooks_registered_claude-code_A1");
  EXPECT_EQ(all[1].name, "Claude Code connection (Work)");
  EXPECT_EQ(all[1].status, Status::error);
}

}  // namespace
}  // namespace tovix::agents
