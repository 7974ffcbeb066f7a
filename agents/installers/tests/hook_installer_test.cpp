#include "agents/installers/hook_installer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>
#include <vector>

#include "agents/installers/hook_install_error.h"
#include "agents/installers/testing/hook_test_home.h"
#include "platform/json_text.h"

namespace tovix::agents {
namespace {

namespace fs = std::filesystem;
using Json = HookInstaller::Json;
using testing::HookTestHome;

// A user's file: its own hooks under one of the agent's events and under an
// event Tovix does not use, and other keys in an order of its own.
constexpr const char* kClaudeUserSettings = R"({
  "model": "opus",
  "hooks": {
    "Stop": [
      {
        "matcher": "",
        "hooks": [
          {
            "type": "command",
            "command": "say done"
          }
        ]
      }
    ],
    "Custom": [
      {
        "hooks": [
          {
            "command": 42
          }
        ]
      }
    ]
  },
  "env": {
    "A": "1"
  }
}
)";

constexpr const char* kCursorUserSettings = R"({
  "version": 2,
  "hooks": {
    "stop": [
      {
        "command": "./mine.sh"
      }
    ]
  }
}
)";

class HookInstallerTest : public ::testing::Test {
 protected:
  Json json(const fs::path& path) { return *platform::parseOrderedJson(HookTestHome::read(path)); }

  std::vector<std::string> commands(const Json& entries) {
    std::vector<std::string> found;
    for (const auto& entry : entries) {
      if (entry.contains("hooks")) {
        for (const auto& hook : entry["hooks"])
          found.push_back(hook["command"].is_string() ? hook["command"].get<std::string>() : "?");
      } else {
        found.push_back(entry["command"].get<std::string>());
      }
    }
    return found;
  }

  HookTestHome home;
  HookInstaller installer{home.surroundings()};
  std::string bin = home.program.binaryPath().string();
};

TEST_F(HookInstallerTest, InstallsEveryAgentBesideTheUsersEntriesAndRemovesOnlyItsOwn) {
  const fs::path account = home.temp / "work-claude";
  home.environment["CODEX_HOME"] = (home.temp / "codex").string();
  HookTestHome::write(installer.claude().settingsPath, kClaudeUserSettings);
  HookTestHome::write(account / "settings.json", kClaudeUserSettings);
  HookTestHome::write(installer.cursor().settingsPath, kCursorUserSettings);

  installer.install(installer.claude());
  installer.installClaude(account);
  installer.install(installer.codex());
  installer.install(installer.cursor());

  for (const fs::path& path : {installer.claude().settingsPath, account / "settings.json"}) {
    const Json settings = json(path);
    std::vector<std::string> keys;
    for (const auto& [key, value] : settings.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"model", "hooks", "env"})) << "the user's order stays";
    EXPECT_EQ(settings["hooks"].size(), 18u) << "17 events and the user's own";
    EXPECT_EQ(commands(settings["hooks"]["Stop"]),
              (std::vector<std::string>{"say done", bin + " --source claude-code"}));
    EXPECT_EQ(settings["hooks"]["Custom"], platform::parseOrderedJson(kClaudeUserSettings)->at("hooks")["Custom"]);
    EXPECT_TRUE(settings["hooks"]["Stop"][1]["hooks"][0]["async"].get<bool>());
    EXPECT_FALSE(settings["hooks"]["PermissionRequest"][0]["hooks"][0].contains("async"));
    EXPECT_EQ(HookTestHome::read(fs::path(path) += ".tovix-bak"), kClaudeUserSettings);
  }
  const Json codex = json(home.temp / "codex" / "hooks.json");
  EXPECT_EQ(codex["hooks"].size(), 11u);
  EXPECT_FALSE(codex["hooks"]["Stop"][0]["hooks"][0].contains("async"));
  const Json cursor = json(installer.cursor().settingsPath);
  EXPECT_EQ(cursor["version"], 2);
  EXPECT_EQ(commands(cursor["hooks"]["stop"]), (std::vector<std::string>{"./mine.sh", bin + " --source cursor"}));
  EXPECT_EQ(cursor["hooks"]["stop"][1], Json({{"type", "command"}, {"command", bin + " --source cursor"}}));
  EXPECT_TRUE(installer.isRegistered(installer.cursor()));

  installer.uninstall(installer.claude());
  installer.removeHooks(HookAgentConfig::claudeAccount(account));
  installer.uninstall(installer.codex());
  installer.uninstall(installer.cursor());
  for (const fs::path& path : {installer.claude().settingsPath, account / "settings.json"})
    EXPECT_EQ(json(path), *platform::parseOrderedJson(kClaudeUserSettings)) << path;
  EXPECT_EQ(json(installer.cursor().settingsPath), *platform::parseOrderedJson(kCursorUserSettings));
  EXPECT_EQ(json(home.temp / "codex" / "hooks.json"), Json::object()) << "an emptied hooks object goes";
  EXPECT_TRUE(home.flags.isDisabled("claude-code"));
  EXPECT_TRUE(home.flags.isDisabled("cursor"));
  EXPECT_EQ(home.storedFlags["integration.codex-cli.hooksDisabled"], true);
}

TEST_F(HookInstallerTest, KeepsTheTextOfTheUsersOtherKeysAndASecondInstallWritesNothing) {
  const fs::path path = installer.claude().settingsPath;
  HookTestHome::write(path, kClaudeUserSettings);
  installer.install(installer.claude());
  const std::string first = HookTestHome::read(path);
  EXPECT_NE(first.find("  \"model\": \"opus\",\n  \"hooks\": {"), std::string::npos);
  EXPECT_NE(first.find("  \"env\": {\n    \"A\": \"1\"\n  }\n}\n"), std::string::npos);

  struct stat before{};
  ::stat(path.c_str(), &before);
  installer.install(installer.claude());
  EXPECT_TRUE(installer.syncLaunchHooks({}));
  struct stat after{};
  ::stat(path.c_str(), &after);
  EXPECT_EQ(before.st_ino, after.st_ino) << "not replaced";
  EXPECT_EQ(HookTestHome::read(path), first);
  EXPECT_EQ(HookTestHome::read(fs::path(path) += ".tovix-bak"), kClaudeUserSettings);
}

TEST_F(HookInstallerTest, ReplacesLegacyEntriesAndKeepsAUsersHookInAMixedGroup) {
  const fs::path path = installer.claude().settingsPath;
  const Json mixed = {{"matcher", "Bash"},
                      {"hooks",
                       {{{"type", "command"}, {"command", "user-tool"}},
                        {{"type", "command"}, {"command", bin + " --source claude-code"}}}}};
  const Json legacy = {{"matcher", ""}, {"hooks", {{{"type", "command"}, {"command", bin + ".sh"}}}}};
  HookTestHome::write(path, Json({{"hooks", {{"PreToolUse", {mixed}}, {"Stop", {legacy}}}}}).dump());

  installer.install(installer.claude());
  const Json settings = json(path);
  ASSERT_EQ(settings["hooks"]["PreToolUse"].size(), 2u);
  EXPECT_EQ(settings["hooks"]["PreToolUse"][0]["matcher"], "Bash");
  EXPECT_EQ(commands(settings["hooks"]["PreToolUse"]),
            (std::vector<std::string>{"user-tool", bin + " --source claude-code"}));
  EXPECT_EQ(commands(settings["hooks"]["Stop"]), (std::vector<std::string>{bin + " --source claude-code"}));
}

TEST_F(HookInstallerTest, CreatesMissingFilesAndRefusesFilesThatAreNotJsonObjects) {
  installer.install(installer.cursor());
  const Json cursor = json(installer.cursor().settingsPath);
  EXPECT_EQ(cursor["version"], 1);
  EXPECT_EQ(cursor["hooks"].size(), 15u);

  const fs::path path = installer.claude().settingsPath;
  HookTestHome::write(path, "");
  installer.install(installer.claude());
  EXPECT_EQ(json(path)["hooks"].size(), 17u) << "an empty file installs like a missing one";

  for (const std::string content : {" \n", "[1]", "{\"hooks\": "}) {
    HookTestHome::write(path, content);
    home.flags.setDisabled("claude-code", true);
    try {
      installer.install(installer.claude());
      FAIL() << content;
    } catch (const HookInstallError& error) {
      EXPECT_EQ(error.what(), "Could not read " + path.string() +
                                  " - it exists but is not valid JSON. Not modifying it to avoid overwriting your "
                                  "settings.");
    }
    EXPECT_EQ(HookTestHome::read(path), content);
    EXPECT_FALSE(home.flags.isDisabled("claude-code")) << "install cleared the flag before it failed";
    EXPECT_THROW(installer.uninstall(installer.claude()), HookInstallError) << "removal fails too";
    EXPECT_FALSE(home.flags.isDisabled("claude-code")) << "a failed removal leaves the flag";
  }
}

TEST_F(HookInstallerTest, RemovalOfAFileThatCannotBeReadFailsAndOfAMissingOneSucceeds) {
  installer.uninstall(installer.codex());
  EXPECT_FALSE(fs::exists(installer.codex().settingsPath));
  fs::create_directories(installer.claude().settingsPath);
  EXPECT_THROW(installer.uninstall(installer.claude()), std::system_error);
  EXPECT_FALSE(home.flags.isDisabled("claude-code"));
}

TEST_F(HookInstallerTest, LaunchSyncRefreshesOnlyWhatTheUserConnected) {
  home.flags.setDisabled("claude-code", true);
  EXPECT_FALSE(installer.syncLaunchHooks({}));
  EXPECT_FALSE(fs::exists(installer.claude().settingsPath));
  EXPECT_FALSE(fs::exists(home.program.binaryPath()));

  const Json legacyOnly = {
      {"hooks", {{"Stop", {{{"hooks", {{{"type", "command"}, {"command", bin + ".sh"}}}}}}}}}};
  HookTestHome::write(installer.codex().settingsPath, legacyOnly.dump());
  Json oneCursorEvent = {{"hooks", {{"stop", {{{"command", bin + " --source cursor"}}}}}}};
  HookTestHome::write(installer.cursor().settingsPath, oneCursorEvent.dump());
  const fs::path account = home.temp / "extra";
  EXPECT_TRUE(installer.syncLaunchHooks({account}));
  EXPECT_EQ(json(installer.codex().settingsPath), legacyOnly) << "legacy only is not registered";
  EXPECT_EQ(json(installer.cursor().settingsPath)["hooks"].size(), 15u);
  EXPECT_EQ(json(account / "settings.json")["hooks"].size(), 17u);
  EXPECT_FALSE(fs::exists(installer.claude().settingsPath));
  EXPECT_TRUE(fs::exists(home.program.binaryPath()));
}

TEST_F(HookInstallerTest, LaunchSyncTakesOutItsWorktreeEntriesAndKeepsTheUsers) {
  // Settings as an earlier version left them: Tovix's entries under both
  // worktree events (one of them the old hook script), beside the user's
  // own worktree command.
  const std::string ours = R"({"type": "command", "command": ")" + bin + R"( --source claude-code", "async": true})";
  const std::string legacy = R"({"type": "command", "command": ")" + bin + R"(.sh"})";
  const std::string users = R"({"matcher": "", "hooks": [{"type": "command", "command": "make-worktree"}]})";
  const fs::path path = installer.claude().settingsPath;
  HookTestHome::write(path, R"({"hooks": {
    "WorktreeCreate": [)" + users + R"(, {"matcher": "", "hooks": [)" + ours + R"(]}],
    "WorktreeRemove": [{"matcher": "", "hooks": [)" + legacy + R"(]}, {"hooks": [)" + ours + R"(]}],
    "Stop": [{"matcher": "", "hooks": [)" + ours + R"(]}]
  }})");

  EXPECT_TRUE(installer.syncLaunchHooks({}));
  const Json hooks = json(path)["hooks"];
  const Json usersOnly = Json::array({*platform::parseOrderedJson(users)});
  EXPECT_EQ(hooks["WorktreeCreate"], usersOnly);
  EXPECT_FALSE(hooks.contains("WorktreeRemove")) << "held only Tovix's entries";
  EXPECT_EQ(hooks.size(), 18u) << "17 events and the user's worktree command";
  EXPECT_EQ(installer.editor().missingEvents(hooks, installer.claude()), 0u);

  installer.uninstall(installer.claude());
  EXPECT_EQ(json(path)["hooks"], Json({{"WorktreeCreate", usersOnly}}));
}

TEST_F(HookInstallerTest, CodexHomeFollowsTheEnvironmentUnlessEmpty) {
  EXPECT_EQ(installer.codexHome(), home.home() / ".codex");
  home.environment["CODEX_HOME"] = "";
  EXPECT_EQ(installer.codexHome(), home.home() / ".codex");
  home.environment["CODEX_HOME"] = "/srv/codex";
  EXPECT_EQ(installer.codex().settingsPath, "/srv/codex/hooks.json");
}

TEST_F(HookInstallerTest, TwentyConcurrentSyncsLeaveEveryFileValidAndComplete) {
  const fs::path account = home.temp / "second";
  HookTestHome::write(installer.claude().settingsPath, kClaudeUserSettings);
  installer.install(installer.cursor());
  std::vector<std::thread> threads;
  for (int i = 0; i < 20; ++i) threads.emplace_back([&] { installer.syncLaunchHooks({account}); });
  for (auto& thread : threads) thread.join();

  for (const fs::path& path : {installer.claude().settingsPath, account / "settings.json"}) {
    const auto settings = platform::parseOrderedJson(HookTestHome::read(path));
    ASSERT_TRUE(settings) << path;
    EXPECT_EQ(installer.editor().missingEvents((*settings)["hooks"], installer.claude()), 0u);
  }
  EXPECT_EQ(json(installer.claude().settingsPath)["model"], "opus");
  EXPECT_EQ(installer.editor().missingEvents(json(installer.cursor().settingsPath)["hooks"], installer.cursor()), 0u);
}

}  // namespace
}  // namespace tovix::agents
