#include "dashboard/agent_pages/agent_hooks_controller.h"

#include <gtest/gtest.h>

#include "agents/installers/testing/hook_test_home.h"
#include "dashboard/agent_pages/ide_extension_row.h"
#include "dashboard/agent_pages/tests/agent_pages_harness.h"

namespace tovix::agents {
namespace {

using dashboard::AgentConnectionDot;
using dashboard::AgentConnectionRowModel;
using dashboard::AgentRowAction;
using testing::HookTestHome;

std::vector<std::string> titles(const AgentConnectionRowModel& row) {
  std::vector<std::string> result;
  for (const auto& action : row.actions) result.push_back(action.title);
  return result;
}

class AgentHooksControllerTest : public ::testing::Test {
 protected:
  HookTestHome files;
  std::shared_ptr<HookInstallers> installers =
      HookInstallers::create({.home = files.home(),
                              .programFolder = files.shippedProgram().parent_path(),
                              .environment = [](const std::string&) { return std::nullopt; },
                              .storeFlag = [](const std::string&, bool) {}});
  testing::AgentPagesHarness store;
  AgentHooksController controller{installers, store.server.analytics, store};

  std::filesystem::path claudeSettings() const { return installers->hooks().claude().settingsPath; }
  AgentConnectionRowModel row(const std::string& appId, bool needsAttention = false) const {
    return *controller.hooksRow(
        appId, "Claude Code", "Pip", needsAttention, [] {}, [] {});
  }
};

TEST_F(AgentHooksControllerTest, ReadsEachAgentsInstallerAndCountsGrokOnlyWithItsSharedLeader) {
  for (const auto& appId : AgentHooksController::hookAppIds()) {
    controller.refresh(appId);
    EXPECT_FALSE(controller.installed().at(appId)) << appId;
    controller.run(appId, true, "install");
    EXPECT_TRUE(controller.installed().at(appId)) << appId;
    EXPECT_EQ(titles(row(appId)), std::vector<std::string>{"Uninstall"}) << appId;
  }

  HookTestHome::write(installers->grok().configPath(), "");
  ASSERT_TRUE(installers->grok().isRegistered());
  controller.refresh("grok-build");
  EXPECT_FALSE(controller.installed().at("grok-build"));
  EXPECT_EQ(titles(row("grok-build")), std::vector<std::string>{"Install"});

  EXPECT_EQ(controller.readInstalled("hermes"), std::nullopt);
  controller.refresh("hermes");
  EXPECT_FALSE(controller.installed().contains("hermes"));
}

TEST_F(AgentHooksControllerTest, ActionsRefreshHealthAndReportTheirOutcome) {
  controller.run("codex", true, "install");
  controller.run("codex", false, "uninstall");
  controller.run("opencode", true, "install");

  EXPECT_FALSE(controller.installed().at("codex"));
  EXPECT_TRUE(controller.errors().empty());
  EXPECT_TRUE(store.health.snapshotsById().contains("codex"));
  const auto events = store.connectionActions();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["action"], "install");
  EXPECT_EQ(events[0]["installed"], true);
  EXPECT_EQ(events[0]["connection_type"], "hooks");
  EXPECT_EQ(events[0]["source"], "agent_page");
  EXPECT_EQ(events[1]["action"], "uninstall");
  EXPECT_EQ(events[1]["installed"], false);
  EXPECT_EQ(events[2]["app_id"], "opencode");
  EXPECT_EQ(events[2]["connection_type"], "global_plugin");
  EXPECT_EQ(events[2]["result"], "success") << "an id no installer serves runs nothing and succeeds";
}

TEST_F(AgentHooksControllerTest, AFailedUninstallKeepsTheAgentInstalledUntilTheNextActionClearsTheMessage) {
  controller.run("claude-code", true, "install");
  HookTestHome::write(claudeSettings(), "not json");

  controller.run("claude-code", false, "uninstall");
  EXPECT_TRUE(controller.installed().at("claude-code"));
  ASSERT_TRUE(controller.errors().contains("claude-code"));
  EXPECT_NE(controller.errors().at("claude-code").find("is not valid JSON"), std::string::npos);
  const auto failure = store.connectionActions().back();
  EXPECT_EQ(failure["result"], "failure");
  EXPECT_EQ(failure["error_type"], "HookInstallError");
  EXPECT_FALSE(failure.contains("installed"));

  HookTestHome::write(claudeSettings(), "{}");
  controller.run("claude-code", false, "uninstall");
  EXPECT_FALSE(controller.errors().contains("claude-code"));
  EXPECT_FALSE(controller.installed().at("claude-code"));
}

TEST_F(AgentHooksControllerTest, ReinstallClearsTheHookHealthAlertOnlyWhenItSucceeds) {
  HookTestHome::write(claudeSettings(), "[1]");
  controller.reinstall("claude-code");
  EXPECT_TRUE(store.clearedAlerts.empty());
  EXPECT_TRUE(controller.errors().contains("claude-code"));

  HookTestHome::write(claudeSettings(), "{}");
  controller.reinstall("claude-code");
  EXPECT_EQ(store.clearedAlerts, std::vector<AgentSource>{AgentSource::claudeCode});
  const auto events = store.connectionActions();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1]["action"], "reinstall");
  EXPECT_EQ(events[1]["result"], "success");
  EXPECT_EQ(events[1]["installed"], true);
}

TEST_F(AgentHooksControllerTest, RowsOfferTheActionsOfTheAgentsState) {
  struct Case {
    bool installed;
    bool needsAttention;
    bool withReinstall;
    AgentConnectionDot dot;
    std::vector<std::string> actions;
  };
  const std::vector<Case> cases{
      {true, false, true, AgentConnectionDot::installed, {"Uninstall"}},
      {true, true, true, AgentConnectionDot::partial, {"Reinstall", "Uninstall"}},
      {true, true, false, AgentConnectionDot::partial, {"Uninstall"}},
      {false, true, true, AgentConnectionDot::notInstalled, {"Install"}},
      {false, false, true, AgentConnectionDot::notInstalled, {"Install"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> performed;
    const auto row = AgentHooksController::hooksRow(
        "codex", c.installed, c.needsAttention, "Codex", "Pip",
        c.withReinstall ? std::function<void()>([&] { performed.push_back("reinstall"); }) : nullptr,
        [&] { performed.push_back("toggle"); });
    SCOPED_TRACE(::testing::Message() << c.installed << c.needsAttention << c.withReinstall);
    EXPECT_EQ(row.id, "hooks-codex");
    EXPECT_EQ(row.dot, c.dot);
    EXPECT_EQ(titles(row), c.actions);
    for (const auto& action : row.actions) action.perform();
    EXPECT_EQ(performed.back(), "toggle");
    EXPECT_EQ(performed.size(), row.actions.size());
  }

  const auto uninstall = AgentHooksController::hooksRow("codex", true, false, "Codex", "Pip", {}, [] {}).actions[0];
  const auto& confirmation = std::get<AgentRowAction::Destructive>(uninstall.style).confirmation;
  EXPECT_EQ(confirmation.title, "Uninstall Codex's hooks?");
  EXPECT_EQ(confirmation.message, "Pip stops reacting to Codex until you install them again.");
  EXPECT_EQ(confirmation.confirmLabel, "Uninstall");
}

TEST_F(AgentHooksControllerTest, PluginAgentsHaveNoHooksRow) {
  for (const char* appId : {"opencode", "hermes", "unknown"}) {
    EXPECT_EQ(controller.hooksRow(
                  appId, "Agent", "Pip", false, [] {}, [] {}),
              std::nullopt)
        << appId;
  }
  EXPECT_EQ(row("claude-code").subtitle, "Connect CLI sessions, permissions, tools, and task events.")
      << "never read counts as not installed";
}

TEST(AgentIDEExtensionRowTest, SaysWhichEditorsHaveTheExtension) {
  using State = focus::IDEStatus::State;
  const focus::IDEStatus::ProbeFailure failure{};
  struct Case {
    std::vector<State> states;
    std::string subtitle;
    AgentConnectionDot dot;
  };
  const std::vector<Case> cases{
      {{}, "No supported editor found on this computer.", AgentConnectionDot::notInstalled},
      {{focus::IDEStatus::NotDetected{}},
       "No supported editor found on this computer.",
       AgentConnectionDot::notInstalled},
      {{focus::IDEStatus::NotDetected{}, failure},
       "Lets Tovix jump to the right terminal tab in your editor.",
       AgentConnectionDot::partial},
      {{focus::IDEStatus::NotInstalled{}, focus::IDEStatus::Installed{}, focus::IDEStatus::Installed{}},
       "Installed in Editor 1, Editor 2. Lets Tovix jump to the right terminal tab.",
       AgentConnectionDot::installed},
  };
  for (const auto& c : cases) {
    std::vector<focus::IDEStatus> statuses;
    for (const auto& state : c.states) {
      const auto index = std::to_string(statuses.size());
      statuses.push_back({.name = "Editor " + index, .command = "editor" + index, .state = state});
    }
    int managed = 0;
    const auto row = AgentIDEExtensionRow::make(statuses, [&] { ++managed; });
    EXPECT_EQ(row.subtitle, c.subtitle);
    EXPECT_EQ(row.dot, c.dot);
    ASSERT_EQ(titles(row), std::vector<std::string>{"Manage"});
    row.actions[0].perform();
    EXPECT_EQ(managed, 1);
  }
}

}  // namespace
}  // namespace tovix::agents
