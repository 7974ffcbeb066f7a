#include "dashboard/agent_pages/agent_plugin_controller.h"

#include <gtest/gtest.h>

#include "agents/installers/tests/plugin_installer_fixture.h"
#include "dashboard/agent_pages/tests/agent_pages_harness.h"
#include "ui/testing/in_memory_clipboard.h"

namespace tovix::agents {
namespace {

namespace fs = std::filesystem;
using dashboard::AgentConnectionDot;
using dashboard::AgentConnectionRowModel;
using State = server::LocalServer::LifecycleState;

const fs::path kResources = TOVIX_PLUGIN_RESOURCES;

std::vector<std::string> actionTitles(const AgentConnectionRowModel& row) {
  std::vector<std::string> result;
  for (const auto& action : row.actions) result.push_back(action.title + (action.isDisabled ? " (disabled)" : ""));
  return result;
}

const AgentConnectionRowModel& rowWithId(const std::vector<AgentConnectionRowModel>& rows, const std::string& id) {
  const auto found = std::ranges::find(rows, id, &AgentConnectionRowModel::id);
  if (found == rows.end()) throw std::runtime_error("no row " + id);
  return *found;
}

class AgentPluginControllerTest : public testing::PluginInstallerFixture {
 protected:
  std::shared_ptr<const OpenCodePluginInstaller> openCode = std::make_shared<OpenCodePluginInstaller>(
      resolver(), [](const std::string&) { return std::nullopt; }, tokenFile(), std::vector<fs::path>{kResources},
      writer, [](bool) {});
  std::shared_ptr<const HermesPluginInstaller> hermes = std::make_shared<HermesPluginInstaller>(
      home(), resolver(), processes, tokenFile(), std::vector<fs::path>{kResources}, writer);
  testing::AgentPagesHarness store;
  ui::testing::InMemoryClipboard clipboard;
  platform::ManualLoop background;
  std::unique_ptr<AgentPluginController> controller = std::make_unique<AgentPluginController>(
      AgentPluginController::Dependencies{.openCode = openCode,
                                          .hermes = hermes,
                                          .analytics = store.server.analytics,
                                          .store = store,
                                          .hookDiagnostics = store.server.hookDiagnostics,
                                          .clipboard = clipboard,
                                          .main = store.server.loop,
                                          .background = background,
                                          .clock = store.server.loop.clock()});

  void reset() {
    fs::remove_all(home());
    fs::remove_all(temp / "bin");
  }
  // A `hermes` that turns the plug-in on and off in its configuration.
  void workingHermes() const {
    program("hermes", "config='" + (home() / ".hermes/config.yaml").string() + "'\n" +
                          "case \"$2\" in\n"
                          "  enable) printf 'plugins:\\n  enabled:\\n    - tovix\\n' > \"$config\" ;;\n"
                          "  disable) printf 'plugins:\\n  enabled: []\\n' > \"$config\" ;;\n"
                          "esac\n");
  }
  void startServer() {
    store.server.server->start();
    for (int i = 0; i < 5; ++i) {
      store.server.fakeListeners.settle();
      store.server.loop.runPending();
    }
    ASSERT_EQ(store.server.server->lifecycleState(), State::running);
  }
  // Runs the background work and then what it sends back to the main loop.
  void finishBackgroundWork() {
    background.runPending();
    store.server.loop.runPending();
  }
  void addEntry(std::string source, std::optional<std::string> sessionId = std::nullopt, std::string status = "decoded",
                double secondsAgo = 5) {
    store.server.hookDiagnostics.add({.receivedAt = store.server.loop.clock().now() - secondsAgo,
                                      .stage = "local_server_decode",
                                      .hookEventName = "SessionStart",
                                      .source = std::move(source),
                                      .sessionId = std::move(sessionId),
                                      .status = std::move(status)});
  }
};

TEST_F(AgentPluginControllerTest, OpenCodeRowsFollowThePluginsState) {
  struct Case {
    bool available, installed, current, token;
    std::string subtitle;
    AgentConnectionDot dot;
    std::vector<std::string> actions;
  };
  const std::string outdated =
      "The Tovix plugin is out of date or its API token changed. Repair the install before testing a new session.";
  const std::string offer =
      "Installs Tovix's plugin so OpenCode can send its events and wait for answers next to the mascot.";
  const std::string complete = "Installed for every OpenCode session at ~/.config/opencode/plugins/tovix-desktop.js.";
  const std::vector<Case> cases{
      {true, true, true, true, complete, AgentConnectionDot::installed, {"Uninstall"}},
      {false, true, true, true, outdated, AgentConnectionDot::partial, {"Repair install", "Uninstall"}},
      {true, true, false, true, outdated, AgentConnectionDot::partial, {"Repair install", "Uninstall"}},
      {true, false, false, true, offer, AgentConnectionDot::partial, {"Install", "Uninstall"}},
      {true, false, false, false, offer, AgentConnectionDot::notInstalled, {"Install"}},
  };
  EXPECT_TRUE(controller->openCodeRows("Pip").empty());
  for (const auto& c : cases) {
    reset();
    if (c.available) program("opencode", "");
    if (c.installed) {
      write(openCode->pluginFile(), c.current ? read(kResources / "OpenCodePlugin/tovix-desktop.js")
                                              : "// Tovix Desktop managed OpenCode plugin.\n// Plugin version: 0.9\n");
    }
    if (c.token) openCode->tokenFile().write();
    controller->refresh("opencode");
    const auto rows = controller->openCodeRows("Pip");
    ASSERT_EQ(rows.size(), 3u);
    SCOPED_TRACE(::testing::Message() << c.available << c.installed << c.current << c.token);
    EXPECT_EQ(rows[0].id, "opencode-plugin");
    EXPECT_EQ(rows[0].subtitle, c.subtitle);
    EXPECT_EQ(rows[0].dot, c.dot);
    EXPECT_EQ(actionTitles(rows[0]), c.actions);
    EXPECT_EQ(actionTitles(rows[1]), c.token ? std::vector<std::string>{} : std::vector<std::string>{"Write token"});
    EXPECT_EQ(rows[2].id, "opencode-events");
  }
}

TEST_F(AgentPluginControllerTest, HermesRowsFollowThePluginsState) {
  struct Case {
    bool available, files, current, enabled, token;
    std::string subtitle;
    std::vector<std::string> actions;
    bool preface;
  };
  const std::string partly =
      "Partly installed. Uninstall to remove the plugin files, its config entry and the token file, then install "
      "again.";
  const std::string needsBridge =
      "Installed and on at ~/.hermes/plugins/tovix, but the local bridge needs a repair before Hermes can send events.";
  const std::string older = "The Tovix Hermes plugin is older than this app. Repair the install to update it.";
  const std::string offer =
      "Copies the Tovix plugin, writes the local API token file and runs hermes plugins enable tovix.";
  const std::vector<Case> cases{
      {true, true, true, true, true, needsBridge, {"Uninstall"}, false},
      {true, true, true, false, true, partly, {"Repair install", "Uninstall"}, false},
      {false, true, true, false, true, partly, {"Repair install (disabled)", "Uninstall"}, true},
      {true, true, false, true, true, older, {"Repair install", "Uninstall"}, false},
      {true, false, false, false, true, partly, {"Repair install", "Uninstall"}, false},
      {true, false, false, false, false, offer, {"Install"}, false},
  };
  EXPECT_TRUE(controller->hermesRows("Pip").empty());
  EXPECT_FALSE(controller->hermesPreface());
  for (const auto& c : cases) {
    reset();
    if (c.available) program("hermes", "");
    const fs::path plugin = home() / ".hermes/plugins/tovix";
    if (c.files) {
      fs::create_directories(plugin);
      fs::copy(kResources / "HermesPlugin/tovix", plugin, fs::copy_options::recursive);
      if (!c.current) write(plugin / "plugin.yaml", "name: tovix\nversion: 0.0.1\n");
    }
    if (c.enabled) write(home() / ".hermes/config.yaml", "plugins:\n  enabled:\n    - tovix\n");
    if (c.token) hermes->tokenFile().write();
    controller->refresh("hermes");
    const auto rows = controller->hermesRows("Pip");
    SCOPED_TRACE(::testing::Message() << c.available << c.files << c.current << c.enabled << c.token);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].dot, c.available ? AgentConnectionDot::installed : AgentConnectionDot::notInstalled);
    EXPECT_EQ(rowWithId(rows, "hermes-plugin").subtitle, c.subtitle);
    EXPECT_EQ(actionTitles(rowWithId(rows, "hermes-plugin")), c.actions);
    EXPECT_EQ(controller->hermesPreface().has_value(), c.preface);
  }
}

TEST_F(AgentPluginControllerTest, HermesActionsRunInTheBackgroundWhileThePluginShowsBusy) {
  workingHermes();
  std::vector<std::string> installed;
  controller->didInstall = [&](const std::string& appId) { installed.push_back(appId); };
  controller->refresh("hermes");

  rowWithId(controller->hermesRows("Pip"), "hermes-plugin").actions[0].perform();
  EXPECT_TRUE(controller->busy().contains("hermes"));
  EXPECT_TRUE(rowWithId(controller->hermesRows("Pip"), "hermes-plugin").isBusy);
  controller->runHermes("install", [] { FAIL() << "a second action while busy runs"; });
  finishBackgroundWork();
  EXPECT_FALSE(controller->busy().contains("hermes"));
  EXPECT_EQ(controller->hermes(), (HermesPluginInstaller::Status{true, true, true, true, true}));
  EXPECT_EQ(installed, std::vector<std::string>{"hermes"});

  rowWithId(controller->hermesRows("Pip"), "hermes-plugin").actions.back().perform();
  finishBackgroundWork();
  EXPECT_EQ(installed, std::vector<std::string>{"hermes"}) << "an uninstall is no install";
  EXPECT_FALSE(controller->hermes()->pluginFilesInstalled);
  const auto events = store.connectionActions();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["action"], "install");
  EXPECT_EQ(events[0]["connection_type"], "plugin");
  EXPECT_EQ(events[0]["installed"], true);
  EXPECT_EQ(events[1]["action"], "uninstall");
  EXPECT_EQ(events[1]["installed"], false);

  rowWithId(controller->hermesRows("Pip"), "hermes-plugin").actions[0].perform();
  controller.reset();
  finishBackgroundWork();
  EXPECT_EQ(store.connectionActions().size(), 2u) << "a controller that is gone takes no outcome";
}

TEST_F(AgentPluginControllerTest, AFailedOpenCodeInstallKeepsItsMessageUntilTheNextAction) {
  program("opencode", "");
  write(openCode->pluginFile(), "export default {}\n");
  controller->refresh("opencode");
  bool didInstall = false;
  controller->didInstall = [&](const std::string&) { didInstall = true; };

  controller->openCodeRows("Pip")[0].actions[0].perform();
  ASSERT_TRUE(controller->errors().contains("opencode"));
  EXPECT_FALSE(controller->busy().contains("opencode"));
  EXPECT_FALSE(didInstall);
  EXPECT_EQ(store.connectionActions().back()["error_type"], "OpenCodeInstallError");
  EXPECT_EQ(store.connectionActions().back()["connection_type"], "global_plugin");

  fs::remove(openCode->pluginFile());
  controller->openCodeRows("Pip")[0].actions[0].perform();
  EXPECT_FALSE(controller->errors().contains("opencode")) << controller->errors().at("opencode");
  EXPECT_TRUE(didInstall);
  EXPECT_TRUE(controller->openCode()->pluginInstalled);
}

TEST_F(AgentPluginControllerTest, TheLatestEventIsTheNewestDecodedOneOfTheAgentOutsideTheDoctorsTests) {
  struct Case {
    std::string source;
    std::optional<std::string> sessionId;
    std::string status;
    bool counts;
  };
  const std::vector<Case> cases{
      {"hermes", "s1", "decoded", true},
      {"Hermes-Agent", std::nullopt, "decoded", true},
      {"hermes", "doctor-test-42", "decoded", false},
      {"hermes", "s1", "failed", false},
      {"opencode", "s1", "decoded", false},
  };
  for (const auto& c : cases) {
    store.server.hookDiagnostics = {};
    addEntry(c.source, c.sessionId, c.status);
    controller->refreshLatestEvent("hermes");
    EXPECT_EQ(controller->latestEvents().contains("hermes"), c.counts) << c.source << " " << c.status;
    EXPECT_EQ(controller->latestEventText("hermes"), c.counts ? "5 s ago" : "Waiting");
  }

  store.server.hookDiagnostics = {};
  addEntry("open-code", "s2");
  controller->refresh("opencode");
  const auto events = controller->openCodeRows("Pip")[2];
  EXPECT_EQ(events.subtitle, "Last OpenCode event: SessionStart, 5 s ago.");
  store.server.hookDiagnostics = {};
  events.actions[0].perform();
  EXPECT_EQ(controller->openCodeRows("Pip")[2].subtitle,
            "Start an OpenCode session and send a message. This turns on when the plugin sends its first event.");
}

TEST_F(AgentPluginControllerTest, AgesCountWholeSecondsMinutesAndHours) {
  const std::pair<double, std::string> cases[] = {{-3, "0 s"},      {59.9, "59 s"}, {60, "1 min"},
                                                  {3599, "59 min"}, {3600, "1 h"},  {7300, "2 h"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(AgentPluginController::ageText(100, 100 + seconds), text);
}

TEST_F(AgentPluginControllerTest, TheBridgeRowNamesBothPortsAndRepairsThePortFile) {
  controller->refresh("hermes");
  EXPECT_EQ(rowWithId(controller->hermesRows("Pip"), "hermes-bridge").subtitle,
            "Tovix's local server is not running. Open the Connection Doctor or restart Tovix.");
  rowWithId(controller->hermesRows("Pip"), "hermes-bridge").actions[0].perform();
  EXPECT_EQ(store.connectionActions().back()["result"], "failure");

  startServer();
  store.server.portFiles.write(45900);
  auto bridge = rowWithId(controller->hermesRows("Pip"), "hermes-bridge");
  EXPECT_EQ(bridge.subtitle, "Hermes sees port 45900, but Tovix listens on 45832.");
  EXPECT_EQ(bridge.dot, AgentConnectionDot::partial);
  ASSERT_EQ(actionTitles(bridge), std::vector<std::string>{"Repair"});
  bridge.actions[0].perform();
  EXPECT_EQ(store.connectionActions().back()["action"], "repair_bridge");
  EXPECT_EQ(store.connectionActions().back()["result"], "success");
  bridge = rowWithId(controller->hermesRows("Pip"), "hermes-bridge");
  EXPECT_EQ(bridge.subtitle, "Hermes sends to Tovix on local port 45832.");
  EXPECT_TRUE(bridge.actions.empty());

  fs::remove(store.server.portFiles.folder() / "port");
  EXPECT_EQ(rowWithId(controller->hermesRows("Pip"), "hermes-bridge").subtitle,
            "Tovix listens on 45832, but ~/.tovix-desktop/port is missing.");
}

TEST_F(AgentPluginControllerTest, TokenWritesAndTheCopiedCommandOutliveNothingButTheirController) {
  controller->refresh("opencode");
  const auto write = controller->openCodeRows("Pip")[1].actions[0].perform;
  write();
  EXPECT_TRUE(controller->openCode()->tokenCurrent);
  EXPECT_EQ(store.connectionActions().back()["action"], "write_token");
  EXPECT_EQ(store.connectionActions().back()["result"], "success");

  int copies = 0;
  auto command = controller->hermesManualCommand([&] { ++copies; });
  EXPECT_FALSE(command.copied);
  command.copy();
  EXPECT_EQ(clipboard.text(), "hermes plugins enable tovix");
  EXPECT_TRUE(controller->copiedCommand());
  EXPECT_TRUE(controller->hermesManualCommand({}).copied);

  fs::remove(hermes->tokenFile().path());
  controller->refresh("hermes");
  const auto hermesWrite = rowWithId(controller->hermesRows("Pip"), "token").actions[0].perform;
  controller.reset();
  hermesWrite();
  command.copy();
  EXPECT_TRUE(hermes->tokenFile().isWritten()) << "the write happens without its controller";
  EXPECT_EQ(copies, 2);
}

}  // namespace
}  // namespace tovix::agents
