#include "agents/installers/uninstaller.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "agents/installers/agent_uninstall_steps.h"
#include "agents/installers/testing/hook_test_home.h"
#include "platform/in_memory_secret_store.h"

namespace tovix::agents {
namespace {

namespace fs = std::filesystem;
using testing::HookTestHome;

constexpr const char* kUserHook =
    R"({"model": "opus", "hooks": {"Stop": [{"hooks": [{"type": "command", "command": "my-own-hook"}]}]}})";

class UninstallerTest : public ::testing::Test {
 protected:
  UninstallerTest() {
    installers = HookInstallers::create({.home = files.home(),
                                         .programFolder = files.shippedProgram().parent_path(),
                                         .environment = [](const std::string&) { return std::nullopt; },
                                         .disabledFlags = {},
                                         .storeFlag = [](const std::string&, bool) {}});
    accounts = {{"work", "Work", files.temp / "work-claude"}, {"lab", "Lab", files.temp / "lab-claude"}};
    HookTestHome::write(installers->hooks().claude().settingsPath, kUserHook);
    installers->hooks().install(installers->hooks().claude());
    for (const auto& account : accounts) installers->hooks().installClaude(account.configDir);
    installers->hooks().install(installers->hooks().codex());
    installers->hooks().install(installers->hooks().cursor());
    installers->grok().install();
    installers->kimi().install();

    tovixHome = files.home() / ".tovix-desktop";
    HookTestHome::write(tovixHome / "hook-token", "token");
    HookTestHome::write(data / "tovix-desktop" / "store.sqlite", "rows");
    HookTestHome::write(cache / "tovix-desktop" / "media" / "clip.mp4", "frames");
    secrets.write("com.tovix.desktop.event-bus", "local", "secret");
    secrets.write("someone.else", "user", "theirs");
  }

  Uninstaller uninstaller() {
    auto steps = hookUninstallSteps(installers, accounts);
    steps.push_back({"motion-helper", "motion", [] {}});
    return Uninstaller(std::move(steps),
                       {.paths = {tovixHome, data / "tovix-desktop", cache / "tovix-desktop"},
                        .hookProgram = files.program.binaryPath(),
                        .secrets = {{"com.tovix.desktop.event-bus", "local"}}},
                       secrets, [this](const std::string& line) { log.push_back(line); });
  }

  std::vector<HookAgentConfig> hookAgents() const {
    std::vector<HookAgentConfig> agents{installers->hooks().claude(), installers->hooks().codex(),
                                        installers->hooks().cursor()};
    for (const auto& account : accounts) agents.push_back(HookAgentConfig::claudeAccount(account.configDir));
    return agents;
  }

  static std::vector<std::string> ids(const std::vector<UninstallStep>& steps) {
    std::vector<std::string> result;
    for (const auto& step : steps) result.push_back(step.id);
    return result;
  }

  HookTestHome files;
  std::shared_ptr<HookInstallers> installers;
  std::vector<ClaudeAccountFolder> accounts;
  fs::path tovixHome;
  fs::path data = files.temp / "data";
  fs::path cache = files.temp / "cache";
  platform::InMemorySecretStore secrets;
  std::vector<std::string> log;
};

TEST_F(UninstallerTest, StepsRunInUninstallOrderWithEveryExtraAccount) {
  EXPECT_EQ(ids(uninstaller().steps()),
            (std::vector<std::string>{"claude-code", "claude-code:work", "claude-code:lab", "codex", "cursor",
                                      "kimi-code", "grok-build", "motion-helper"}));
  EXPECT_EQ(uninstaller().steps()[1].title, "Claude Code (Work)");
}

TEST_F(UninstallerTest, RemovesEverythingOfTovixAndKeepsTheUsersOwnEntries) {
  ASSERT_TRUE(fs::exists(files.program.binaryPath()));

  const auto report = uninstaller().run();

  EXPECT_TRUE(report.succeeded());
  EXPECT_TRUE(log.empty());
  for (const auto& agent : hookAgents()) EXPECT_FALSE(installers->hooks().isRegistered(agent)) << agent.id;
  EXPECT_FALSE(installers->grok().isRegistered());
  EXPECT_FALSE(installers->kimi().isRegistered());
  const auto claude = HookTestHome::read(installers->hooks().claude().settingsPath);
  EXPECT_NE(claude.find("my-own-hook"), std::string::npos);
  EXPECT_NE(claude.find("\"model\""), std::string::npos);
  EXPECT_FALSE(fs::exists(tovixHome));
  EXPECT_FALSE(fs::exists(data / "tovix-desktop"));
  EXPECT_FALSE(fs::exists(cache / "tovix-desktop"));
  EXPECT_EQ(secrets.read("com.tovix.desktop.event-bus", "local").status, platform::SecretStatus::notFound);
  EXPECT_EQ(secrets.read("someone.else", "user").status, platform::SecretStatus::ok);
}

TEST_F(UninstallerTest, AnUnreadableSettingsFileFailsItsStepAndKeepsTheHookProgram) {
  const auto codexSettings = installers->hooks().codex().settingsPath;
  HookTestHome::write(codexSettings, "{ not json");

  const auto report = uninstaller().run();

  EXPECT_FALSE(report.succeeded());
  EXPECT_EQ(ids(report.failedSteps), std::vector<std::string>{"codex"});
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("[tovix-desktop] uninstall step codex failed: ", 0), 0u) << log[0];
  EXPECT_EQ(HookTestHome::read(codexSettings), "{ not json");
  EXPECT_FALSE(installers->hooks().isRegistered(installers->hooks().cursor()));
  EXPECT_TRUE(fs::exists(files.program.binaryPath()));
  EXPECT_FALSE(fs::exists(tovixHome / "hook-token"));
  EXPECT_FALSE(fs::exists(data / "tovix-desktop"));
}

TEST_F(UninstallerTest, ALocalItemThatCannotBeRemovedIsReported) {
  class LockedSecrets final : public platform::SecretStore {
   public:
    platform::SecretRead read(const std::string&, const std::string&) override { return {}; }
    platform::SecretStatus write(const std::string&, const std::string&, const std::string&) override {
      return platform::SecretStatus::error;
    }
    platform::SecretStatus remove(const std::string&, const std::string&) override {
      return platform::SecretStatus::error;
    }
  } failing;
  Uninstaller broken({}, {.paths = {}, .hookProgram = {}, .secrets = {{"com.tovix.desktop.event-bus", "local"}}},
                     failing, [this](const std::string& line) { log.push_back(line); });

  const auto report = broken.run();

  EXPECT_FALSE(report.succeeded());
  ASSERT_EQ(report.failedRemovals.size(), 1u);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(UninstallerTest, AThrowingStepDoesNotStopTheOthers) {
  std::vector<std::string> ran;
  Uninstaller steps({{"a", "A", [&] { ran.push_back("a"); throw std::runtime_error("denied"); }},
                     {"b", "B", [&] { ran.push_back("b"); }}},
                    {}, secrets, [this](const std::string& line) { log.push_back(line); });

  EXPECT_EQ(ids(steps.removeIntegrations()), std::vector<std::string>{"a"});
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(log, std::vector<std::string>{"[tovix-desktop] uninstall step a failed: denied"});
}

}  // namespace
}  // namespace tovix::agents
