#include "agents/connectors/claude_code_source.h"

#include <gtest/gtest.h>

#include "control/transport/hook_connection_transport.h"
#include "platform/defaults.h"
#include "platform/manual_loop.h"
#include "platform/testing/fake_held_connection.h"
#include "platform/testing/temp_folder.h"

namespace tovix::agents {
namespace {

using control::ResponseCapability;

// Keeps the start and stop state the connector drives.
class RecordingClaudeMonitor final : public ClaudeSessionMonitor {
 public:
  explicit RecordingClaudeMonitor(Options options) : options(std::move(options)) {}
  SessionMonitoringMode mode() const override { return options.mode; }
  bool isRunning() const override { return running; }
  void startLegacy() override { running = true; }
  void startEvents(bool) override { running = true; }
  void stop() override { running = false; }

  Options options;
  bool running = false;
};

class ClaudeCodeSourceTest : public ::testing::Test {
 protected:
  ClaudeCodeSourceTest() {
    source->onEvent = [this](const AgentEvent& event) {
      emitted.push_back(event.hookEventName() + " " + event.sessionId().value_or("-"));
    };
  }

  AgentEvent event(const std::string& hook, std::optional<std::string> sessionId = "s1") {
    return AgentEvent({.hookEventName = hook, .sessionId = std::move(sessionId)}, loop.clock());
  }
  // A transcript monitor reports from its own queue; the connector takes it
  // up on the main loop.
  void fromMonitor(const AgentEvent& monitorEvent, std::size_t monitor = 0) {
    source->monitors().at(monitor)->onEventReceived(monitorEvent);
    loop.runPending();
  }
  const RecordingClaudeMonitor& monitor(std::size_t index) const {
    return static_cast<const RecordingClaudeMonitor&>(*source->monitors().at(index));
  }
  ClaudeAccountRegistry::Account extraAccount(const std::string& name) const {
    return {name, name, (folder / name).string(), "ai"};
  }

  platform::testing::TempFolder folder;
  platform::ManualLoop loop;
  platform::ManualLoop background;
  platform::Defaults defaults{folder / "app.json", loop.clock()};
  platform::NotificationCenter center;
  ClaudeAccountRegistry accounts{defaults, folder / "home", center};
  std::shared_ptr<ClaudeCodeSource> source = ClaudeCodeSource::create(
      SessionMonitoringMode::shadow,
      {.main = loop,
       .clock = loop.clock(),
       .notifications = center,
       .accounts = accounts,
       .interruptObserver = {loop, background, loop.clock(),
                             std::make_shared<TranscriptFiles>(std::vector{folder / "home" / ".claude"})},
       .monitorFactory = [](const ClaudeSessionMonitor::Options& options) {
         return std::make_shared<RecordingClaudeMonitor>(options);
       }});
  std::vector<std::string> emitted;
};

TEST_F(ClaudeCodeSourceTest, AcceptsOnlyClaudeCodeHooks) {
  EXPECT_TRUE(source->acceptsHook(AgentEvent({.hookEventName = "Stop"}, 0)));
  EXPECT_TRUE(source->acceptsHook(AgentEvent({.hookEventName = "Stop", .source = "claude-code"}, 0)));
  EXPECT_FALSE(source->acceptsHook(AgentEvent({.hookEventName = "Stop", .source = "codex"}, 0)));
  EXPECT_FALSE(source->acceptsHook(AgentEvent({.hookEventName = "stop"}, 0))) << "a Cursor hook name";
}

TEST_F(ClaudeCodeSourceTest, MonitorTurnBoundariesThatAHookDeliveredAreDropped) {
  source->start();
  struct Step {
    double at;
    bool hook;
    std::string name;
    std::optional<std::string> sessionId;
    bool emitted;
  };
  const Step steps[] = {
      {0, true, "Stop", "s1", true},
      {10, false, "Stop", "s1", false},
      {10, false, "Stop", "s2", true},
      {29.9, false, "Stop", "s1", false},
      {30, false, "Stop", "s1", true},
      {40, true, "SessionEnd", "s1", true},
      {45, false, "Stop", "s1", false},
      {45, false, "SessionEnd", "s1", true},
      {50, true, "UserPromptSubmit", "s1", true},
      {55, false, "UserPromptSubmit", "s1", false},
      {55, false, "Stop", "s1", false},
      {71, false, "Stop", "s1", true},
      {72, true, "UserPromptSubmit", "", true},
      {73, false, "UserPromptSubmit", "", true},
      {74, false, "SomethingNew", "s1", true},
      {75, false, "Stop", std::nullopt, true},
  };
  double now = 0;
  for (const auto& step : steps) {
    loop.advance(step.at - now);
    now = step.at;
    const auto before = emitted.size();
    if (step.hook)
      source->handleHookEvent(event(step.name, step.sessionId));
    else
      fromMonitor(event(step.name, step.sessionId));
    EXPECT_EQ(emitted.size() - before, step.emitted ? 1u : 0u)
        << (step.hook ? "hook " : "monitor ") << step.name << " at " << step.at;
  }
}

TEST_F(ClaudeCodeSourceTest, APermissionRequestIsEmittedThenHandedOnWithItsReplyChannel) {
  std::vector<std::string> order;
  source->onEvent = [&](const AgentEvent& e) { order.push_back("event " + e.hookEventName()); };
  std::optional<control::ConnectorInteraction> received;
  source->onInteraction = [&](control::ConnectorInteraction interaction) -> platform::Task<void> {
    order.push_back("interaction");
    received = std::move(interaction);
    co_return;
  };
  auto connection = std::make_shared<platform::testing::FakeHeldConnection>();
  const auto request = AgentEvent({.hookEventName = "PermissionRequest", .sessionId = "s1", .toolName = "Bash"}, 0);
  source->handleHookPermission(request, connection);
  EXPECT_EQ(order, std::vector<std::string>{"event PermissionRequest"}) << "the interaction comes in a later turn";
  loop.runPending();
  ASSERT_TRUE(received);
  EXPECT_EQ(order.back(), "interaction");
  EXPECT_EQ(received->sourceId, "claude-code-hooks");
  EXPECT_EQ(received->request.id, request.id());
  EXPECT_EQ(received->transport->capabilities(),
            (control::ResponseCapabilities{ResponseCapability::permissionResponse, ResponseCapability::textInput,
                                           ResponseCapability::updatedInput, ResponseCapability::updatedPermissions}));
  EXPECT_TRUE(received->transport->sendDecision(control::PermissionDecision::allow));
  EXPECT_EQ(connection->written(),
            control::HookConnectionTransport::decisionReply(control::PermissionDecision::allow));
}

TEST_F(ClaudeCodeSourceTest, StartsOneMonitorPerAccountAndFollowsAccountChanges) {
  source->start();
  ASSERT_EQ(source->monitors().size(), 1u);
  EXPECT_EQ(source->monitorRoots(),
            std::vector<std::string>{(folder / "home" / ".claude" / "projects").lexically_normal().string()});
  EXPECT_TRUE(monitor(0).isRunning());
  EXPECT_EQ(monitor(0).mode(), SessionMonitoringMode::shadow);
  EXPECT_EQ(monitor(0).deliveryGeneration, 1u);
  const auto defaultMonitor = source->monitors()[0];

  accounts.persist({extraAccount("work")});
  loop.runPending();
  ASSERT_EQ(source->monitors().size(), 2u);
  EXPECT_EQ(source->monitors()[0], defaultMonitor);
  EXPECT_EQ(monitor(0).deliveryGeneration, 1u) << "a running monitor is left alone";
  EXPECT_TRUE(monitor(1).isRunning());
  EXPECT_EQ(monitor(1).options.rootURL, folder / "work" / "projects");
  const auto workMonitor = source->monitors()[1];

  accounts.persist({});
  loop.runPending();
  EXPECT_EQ(source->monitors().size(), 1u);
  EXPECT_FALSE(workMonitor->isRunning());
}

TEST_F(ClaudeCodeSourceTest, StopKeepsTheMonitorsForTheNextStart) {
  source->start();
  const auto defaultMonitor = source->monitors()[0];
  source->stop();
  EXPECT_FALSE(defaultMonitor->isRunning());
  EXPECT_TRUE(loop.activeTimers() == 0) << "the interrupt observer's timer is gone";

  accounts.persist({extraAccount("work")});
  loop.runPending();
  EXPECT_EQ(source->monitors().size(), 1u) << "no rebuild while stopped";

  source->start();
  ASSERT_EQ(source->monitors().size(), 2u);
  EXPECT_EQ(source->monitors()[0], defaultMonitor);
  EXPECT_TRUE(monitor(0).isRunning());
  EXPECT_EQ(monitor(0).deliveryGeneration, 2u);
  EXPECT_TRUE(monitor(1).isRunning());
  EXPECT_EQ(loop.activeTimers(), 1u);
}

TEST_F(ClaudeCodeSourceTest, TranscriptReadableHandlerReachesEveryMonitor) {
  std::vector<std::string> readable;
  source->start();
  source->setOnTranscriptReadable([&](const std::string& path, const std::string&, const std::optional<std::string>&) {
    readable.push_back(path);
  });
  accounts.persist({extraAccount("work")});
  loop.runPending();
  for (const auto& monitor : source->monitors()) monitor->onTranscriptReadable("t.jsonl", "s1", std::nullopt);
  EXPECT_EQ(readable.size(), 2u);
}

TEST_F(ClaudeCodeSourceTest, ReportsAfterTheConnectorIsGoneAreIgnored) {
  source->start();
  auto monitor = source->monitors()[0];
  source.reset();
  monitor->onEventReceived(event("Stop"));
  loop.runPending();
  EXPECT_TRUE(emitted.empty());
}

}  // namespace
}  // namespace tovix::agents
