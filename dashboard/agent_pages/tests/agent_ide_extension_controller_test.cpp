#include "dashboard/agent_pages/agent_ide_extension_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "diagnostics/testing/recording_analytics_sink.h"
#include "focus/testing/fake_editors.h"
#include "platform/manual_loop.h"

namespace tovix::agents {
namespace {

using Json = nlohmann::json;
using focus::ExtensionInstaller;
using focus::IDEStatus;

constexpr const char* kNoIDE = "No supported IDE found (Cursor, VS Code, Windsurf, JetBrains)";

// The central store as far as the editor-extension page reaches it.
class ExtensionOnlyStore final : public AgentPagesStore {
 public:
  explicit ExtensionOnlyStore(focus::IDEExtensionStatusStore& statuses) : statuses_(statuses) {}

  diagnostics::AppHealthSnapshotStore& appHealthSnapshotStore() override { throw std::logic_error("not used"); }
  const server::LocalServer& localServer() const override { throw std::logic_error("not used"); }
  focus::IDEExtensionStatusStore& ideExtensionStatusStore() override { return statuses_; }
  void clearHookHealthAlert(AgentSource) override { throw std::logic_error("not used"); }

 private:
  focus::IDEExtensionStatusStore& statuses_;
};

class AgentIDEExtensionControllerTest : public ::testing::Test {
 protected:
  AgentIDEExtensionControllerTest() {
    defaults.registerDefaults({{"analytics_enabled", true}});
    editors.ship(ExtensionInstaller::kVSIXFileName);
    editors.program("code");
  }

  // Runs main and background work until none is left.
  void settle() {
    while (background.runPending() + main.runPending() > 0) {
    }
  }

  std::vector<Json> connectionEvents() const { return sink.propertiesOf("desktop_app_connection_action"); }

  focus::testing::FakeEditors editors;
  platform::ManualLoop main;
  platform::ManualLoop background;
  platform::Paths paths{editors.home()};
  platform::Defaults defaults{editors.root() / "app.json", main.clock()};
  diagnostics::testing::RecordingAnalyticsSink sink;
  diagnostics::AnalyticsService analytics{
      {.appDefaults = defaults, .paths = paths, .sink = sink, .main = main, .clock = main.clock()}};
  ExtensionInstaller installer = editors.installer();
  focus::ExtensionUpgrader upgrader{installer, defaults, main, background};
  int probes = 0;
  focus::IDEExtensionStatusStore statuses{installer, upgrader, defaults, analytics, main.clock(), main, background,
                                          [this] {
                                            ++probes;
                                            return std::vector<IDEStatus>{{"VS Code", "code", IDEStatus::Installed{}}};
                                          }};
  ExtensionOnlyStore store{statuses};
  AgentIDEExtensionController controller{analytics, main};
};

TEST_F(AgentIDEExtensionControllerTest, OneActionRunsAtATimeAcrossAllEditors) {
  int changes = 0;
  auto connection = controller.changed().connect([&] { ++changes; });

  controller.install("code", "codex-cli", store);
  EXPECT_EQ(controller.busyCommand(), "code");
  EXPECT_EQ(changes, 1);
  controller.install("cursor", "codex-cli", store);
  controller.uninstall("code", "codex-cli", store);
  EXPECT_EQ(controller.busyCommand(), "code");
  EXPECT_EQ(changes, 1) << "a dropped action changes nothing";

  main.runPending();
  EXPECT_EQ(controller.busyCommand(), "code") << "busy until the background install ends";
  settle();
  EXPECT_EQ(controller.busyCommand(), std::nullopt);
  EXPECT_EQ(controller.error(), std::nullopt);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(editors.calls(),
            "code --install-extension " + (editors.resources() / ExtensionInstaller::kVSIXFileName).string() +
                " --force\n");
  EXPECT_EQ(probes, 1) << "the store probes the editors again after a success";
  EXPECT_EQ(statuses.lastRefreshReason(), focus::IDEExtensionStatusStore::RefreshReason::installAction);

  const auto events = connectionEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["result"], "success");
  EXPECT_EQ(events[0]["ide_command"], "code");
  EXPECT_FALSE(events[0].contains("error_type"));

  controller.uninstall("code", "codex-cli", store);
  EXPECT_EQ(controller.busyCommand(), "code") << "the next action may start once the last one ended";
  settle();
}

TEST_F(AgentIDEExtensionControllerTest, AFailureIsShownUntilTheNextActionStarts) {
  editors.program("windsurf", "exit 1");
  const struct {
    bool install;
    const char* command;
    std::string error;
  } cases[] = {
      {true, "cursor", std::string("Could not install. ") + kNoIDE},
      {false, "windsurf", std::string("Could not uninstall. ") + kNoIDE},
      {true, "code", ""},
  };
  for (const auto& c : cases) {
    if (c.install) {
      controller.install(c.command, "claude-code", store);
    } else {
      controller.uninstall(c.command, "claude-code", store);
    }
    EXPECT_EQ(controller.error(), std::nullopt) << c.command << ": starting clears the last failure";
    settle();
    EXPECT_EQ(controller.error().value_or(""), c.error) << c.command;
    EXPECT_EQ(controller.busyCommand(), std::nullopt) << c.command;
    const Json event = connectionEvents().back();
    EXPECT_EQ(event["action"], c.install ? "install" : "uninstall");
    EXPECT_EQ(event["result"], c.error.empty() ? "success" : "failure");
    EXPECT_EQ(event["ide_command"], c.command);
    EXPECT_EQ(event.value("error_type", ""), c.error.empty() ? "" : "ExtensionError");
  }
  EXPECT_EQ(connectionEvents().size(), 3u);
  EXPECT_EQ(probes, 1) << "only the success probes again";
}

TEST_F(AgentIDEExtensionControllerTest, AnActionEndingAfterTheControllerIsGoneChangesNothing) {
  auto shortLived = std::make_unique<AgentIDEExtensionController>(analytics, main);
  shortLived->install("code", "codex-cli", store);
  main.runPending();
  shortLived.reset();
  settle();
  EXPECT_TRUE(connectionEvents().empty());
}

TEST(AgentIDEExtensionControllerAnalyticsTest, PropertiesNameTheOutcomeAndTheEditor) {
  const struct {
    const char* result;
    std::optional<std::string> errorType;
    Json expected;
  } cases[] = {
      {"success", std::nullopt,
       {{"app_id", "cursor"}, {"connection_type", "ide_extension"}, {"action", "install"}, {"result", "success"},
        {"source", "agent_page"}, {"ide_command", "windsurf"}}},
      {"failure", "ExtensionError",
       {{"app_id", "cursor"}, {"connection_type", "ide_extension"}, {"action", "install"}, {"result", "failure"},
        {"source", "agent_page"}, {"ide_command", "windsurf"}, {"error_type", "ExtensionError"}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AgentIDEExtensionController::analyticsProperties("install", c.result, "windsurf", "cursor", c.errorType),
              c.expected)
        << c.result;
  }
}

}  // namespace
}  // namespace tovix::agents
