#include <gtest/gtest.h>

#include "doctor/install_checks.h"

namespace tovix::doctor {
namespace {

using Status = agents::HookCheck::Status;

TEST(InstallChecksTest, GrokBuildRowNeedsHooksAndLeaderMode) {
  DoctorInstallers installers;
  installers.grokConnected = [] { return false; };
  EXPECT_EQ(installChecks(Integration::grokBuild, installers),
            (std::vector<agents::HookCheck>{{"hooks_registered_grok-build", "Grok Build connection", Status::error,
                                 "Not fully connected. Repair connects it.", true}}));
  installers.grokConnected = [] { return true; };
  EXPECT_EQ(installChecks(Integration::grokBuild, installers)[0].message, "Connected, and answers from Tovix are on");
}

TEST(InstallChecksTest, OtherIntegrationsTakeTheInstallersRowsAndAMissingInstallerGivesNone) {
  DoctorInstallers installers;
  EXPECT_TRUE(installChecks(Integration::claudeCode, installers).empty());
  EXPECT_TRUE(installChecks(Integration::grokBuild, installers).empty());
  installers.verify = [](Integration integration) {
    return std::vector<agents::HookCheck>{{"row_" + std::string(rawValue(integration)), "n", Status::ok, "m", true}};
  };
  EXPECT_EQ(installChecks(Integration::codex, installers)[0].id, "row_codex");
}

TEST(InstallChecksTest, RunningAgentsAreListedInTableOrder) {
  const std::string none = "No Claude Code, Codex, Kimi Code, OpenCode or Hermes running right now";
  const std::vector<std::pair<std::optional<std::set<std::string>>, std::string>> cases = {
      {std::set<std::string>{}, none},
      {std::nullopt, none},
      {std::set<std::string>{"hermes"}, "Running: Hermes"},
      {std::set<std::string>{"hermes", "bash", "claude", "kimi"}, "Running: Claude Code, Kimi Code, Hermes"},
      {std::set<std::string>{"cursor", "grok", "claude-code"}, none},
  };
  for (const auto& [names, message] : cases) {
    const auto row = checkAgentProcess(names);
    EXPECT_EQ(row.message, message);
    EXPECT_EQ(row.status, message == none ? Status::warning : Status::ok);
    EXPECT_EQ(row.id, "claude_process");
    EXPECT_FALSE(row.canAutoFix);
  }
}

}  // namespace
}  // namespace tovix::doctor
