#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "store/tests/app_road_fixture.h"
#include "platform/json_text.h"

namespace tovix::store {
namespace {

// The running application after its launch re-sync put Claude Code's hook
// entries into the temporary home.
class HookInstallRoad : public AppRoadFixture {
 protected:
  std::optional<std::string> stopCommand() {
    std::ifstream in(home.path() / ".claude" / "settings.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto settings = platform::parseJson(text.str());
    if (!settings || !settings->contains("hooks")) return std::nullopt;
    return (*settings)["hooks"]["Stop"][0]["hooks"][0]["command"].get<std::string>();
  }
};

TEST_F(HookInstallRoad, TheInstalledHookCommandRunByTheShellReachesTheServer) {
  ASSERT_TRUE(pumpUntil([&] { return stopCommand().has_value(); }));
  const std::string command = *stopCommand();
  EXPECT_EQ(command, (home.path() / ".tovix-desktop/hooks/hook-sender").string() + " --source claude-code");

  // As Claude Code runs a hook: the entry's command through the shell, the
  // event on standard input.
  server::testing::HookSenderRun run({"/bin/sh", "-c", command}, home.path(),
                                     R"({"hook_event_name":"Stop","session_id":"installed-1"})");
  EXPECT_EQ(run.finish(loop).exitCode, 0);

  const auto& entries = runtime->hookDiagnostics().entries();
  EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const auto& entry) {
    return entry.hookEventName == "Stop" && entry.sessionId == "installed-1" && entry.source == "claude-code";
  }));
}

// A launch whose Claude Code settings file is not JSON: the re-sync leaves it
// as it is and tells the user.
class BrokenSettingsRoad : public AppRoadFixture {
 protected:
  BrokenSettingsRoad()
      : AppRoadFixture({.prepareHome = [](const std::filesystem::path& home) {
          std::filesystem::create_directories(home / ".claude");
          std::ofstream(home / ".claude" / "settings.json") << "{ not json";
        }}) {}
};

TEST_F(BrokenSettingsRoad, TheFailureBecomesClaudeCodesAlertUntilCleared) {
  const auto& health = runtime->hookHealth();
  ASSERT_TRUE(pumpUntil([&] { return health.lastHookInstallError().has_value(); }));
  ASSERT_EQ(health.hookHealthAlerts().size(), 1u);
  const auto& alert = health.hookHealthAlerts().at(agents::AgentSource::claudeCode);
  EXPECT_EQ(alert.message, "tovix couldn't install its hooks: " + *health.lastHookInstallError());

  int heard = 0;
  auto subscription = runtime->hookHealth().changed().connect([&] { ++heard; });
  runtime->hookHealth().clearHookHealthAlert(agents::AgentSource::claudeCode);
  runtime->hookHealth().clearHookHealthAlert(agents::AgentSource::codex);
  EXPECT_TRUE(health.hookHealthAlerts().empty());
  EXPECT_EQ(heard, 2);
  EXPECT_TRUE(health.lastHookInstallError()) << "the doctor's report still names the launch failure";
}

}  // namespace
}  // namespace tovix::store
