#include "agents/installers/hook_installers.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "agents/installers/testing/hook_test_home.h"
#include "platform/json_text.h"

namespace tovix::agents {
namespace {

namespace fs = std::filesystem;
using testing::HookTestHome;

class HookInstallersTest : public ::testing::Test {
 protected:
  std::shared_ptr<HookInstallers> create(std::map<std::string, bool> flags = {}) {
    return HookInstallers::create({.home = files.home(),
                                   .programFolder = files.shippedProgram().parent_path(),
                                   .environment = [](const std::string&) { return std::nullopt; },
                                   .disabledFlags = std::move(flags),
                                   .storeFlag = [this](const std::string& key, bool value) { stored[key] = value; }});
  }

  HookTestHome files;
  std::map<std::string, bool> stored;
};

TEST_F(HookInstallersTest, TwentyConcurrentLaunchSyncsLeaveEveryAgentsFileValidAndComplete) {
  auto installers = create();
  const fs::path account = files.temp / "second-account";
  HookTestHome::write(installers->hooks().claude().settingsPath, R"({"model": "opus"})");
  HookTestHome::write(installers->kimi().settingsPath(), "model = \"k2\"\n");
  installers->hooks().install(installers->hooks().codex());
  installers->hooks().install(installers->hooks().cursor());
  installers->grok().install();
  installers->kimi().install();

  std::vector<std::thread> threads;
  for (int i = 0; i < 20; ++i)
    threads.emplace_back([&] { EXPECT_TRUE(installers->syncLaunchHooks({account}).changed); });
  for (auto& thread : threads) thread.join();

  auto& hooks = installers->hooks();
  for (const auto& agent : {hooks.claude(), HookAgentConfig::claudeAccount(account), hooks.codex(), hooks.cursor()}) {
    const auto settings = platform::parseOrderedJson(HookTestHome::read(agent.settingsPath));
    ASSERT_TRUE(settings) << agent.settingsPath;
    EXPECT_EQ(hooks.editor().missingEvents((*settings)["hooks"], agent), 0u) << agent.settingsPath;
  }
  EXPECT_EQ((*platform::parseJson(HookTestHome::read(hooks.claude().settingsPath)))["model"], "opus");
  EXPECT_TRUE(installers->grok().isRegistered());
  EXPECT_TRUE(installers->kimi().isRegistered());
  EXPECT_TRUE(HookTestHome::read(installers->kimi().settingsPath()).starts_with("model = \"k2\"\n\n[[hooks]]"));
  EXPECT_TRUE(installers->checks().checkBinaryInstalled().status == HookCheck::Status::ok);
}

TEST_F(HookInstallersTest, LaunchSyncLeavesAgentsTheUserDisconnected) {
  auto installers = create({{"integration.claude-code.hooksDisabled", true}});
  EXPECT_FALSE(installers->syncLaunchHooks({}).changed);
  EXPECT_FALSE(fs::exists(installers->hooks().claude().settingsPath));

  installers->kimi().install();
  installers->kimi().uninstall();
  EXPECT_EQ(stored["integration.kimi-code.hooksDisabled"], true);
  EXPECT_FALSE(installers->syncLaunchHooks({}).changed);
  EXPECT_FALSE(installers->kimi().isRegistered());
}

TEST_F(HookInstallersTest, AFailingLaunchStepLeavesTheLaterOnesToRun) {
  auto installers = create();
  installers->grok().install();
  HookTestHome::write(installers->hooks().claude().settingsPath, "{ not json");

  const auto sync = installers->syncLaunchHooks({});
  ASSERT_EQ(sync.failures.size(), 1u);
  EXPECT_EQ(sync.failures.front().source, AgentSource::claudeCode);
  EXPECT_FALSE(sync.failures.front().message.empty());
  EXPECT_TRUE(sync.changed) << "Grok Build's hooks were refreshed after Claude Code's failed";
  EXPECT_EQ(HookTestHome::read(installers->hooks().claude().settingsPath), "{ not json");
}

}  // namespace
}  // namespace tovix::agents
