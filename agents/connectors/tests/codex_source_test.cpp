#include "agents/connectors/codex_source.h"

#include <gtest/gtest.h>

#include <fstream>

#include "agents/connectors/tests/recording_subscriber.h"
#include "agents/monitors/inert_session_monitor.h"
#include "control/interactions/terminal_fallback_transport.h"
#include "control/transport/hook_connection_transport.h"
#include "platform/manual_loop.h"
#include "platform/testing/fake_held_connection.h"
#include "platform/testing/temp_folder.h"

namespace tovix::agents {
namespace {

using control::HookConnectionTransport;
using control::PermissionDecision;
using control::TerminalFallbackTransport;
using Fields = AgentEvent::Fields;

// A Codex source over an inert monitor, with a subscriber attached and the
// monitor started.
struct CodexHarness {
  CodexHarness() { source->start(); }

  AgentEvent event(Fields fields) {
    if (!fields.source) fields.source = "codex";
    return AgentEvent(std::move(fields), loop.clock());
  }
  void hook(Fields fields) {
    source->handleHookEvent(event(std::move(fields)));
    loop.runPending();
  }
  void fromMonitor(Fields fields) {
    monitor->onEventReceived(event(std::move(fields)));
    loop.runPending();
  }

  platform::ManualLoop loop;
  std::shared_ptr<CodexSessionMonitor> monitor;
  testing::RecordingTerminalFocus focus;
  std::shared_ptr<CodexSource> source = CodexSource::create(
      {.main = loop,
       .clock = loop.clock(),
       .monitorFactory =
           [this](const CodexSessionMonitor::Options& options) {
             monitor = InertSessionMonitor::codexFactory()(options);
             return monitor;
           },
       .monitoringMode = SessionMonitoringMode::events,
       .sessionsRoot = "/home/a/.codex/sessions",
       .terminalFocus = focus.focus()});
  testing::RecordingSubscriber subscriber{*source};
};

TEST(CodexSourceTest, AcceptsTheHooksOfEveryCodexClient) {
  CodexHarness h;
  for (const char* source : {"codex", "codex-cli", "codex-desktop", "vscode", "CODEX"})
    EXPECT_TRUE(h.source->acceptsHook(h.event({.hookEventName = "Stop", .source = source}))) << source;
  for (const char* source : {"claude-code", "cursor", "kimi", "codex-app"})
    EXPECT_FALSE(h.source->acceptsHook(h.event({.hookEventName = "Stop", .source = source}))) << source;
  EXPECT_FALSE(h.source->acceptsHook(AgentEvent({.hookEventName = "Stop"}, h.loop.clock())));
}

TEST(CodexSourceTest, DropsMonitorEventsThatAHookServedWithinTheWindow) {
  struct Case {
    const char* what;
    Fields hook;
    double later;
    Fields monitor;
    bool forwarded;
  };
  const Fields toolHook{.hookEventName = "PreToolUse", .sessionId = "S", .toolUseId = "X"};
  const Fields sessionStart{.hookEventName = "SessionStart", .sessionId = "S"};
  const Fields prompt{.hookEventName = "UserPromptSubmit", .sessionId = "S"};
  const Fields stop{.hookEventName = "Stop", .sessionId = "S"};
  const Case cases[] = {
      {"same tool call", toolHook, 100, toolHook, false},
      {"just inside the window", toolHook, 299.5, toolHook, false},
      {"at the window's end", toolHook, 300, toolHook, true},
      {"another hook of the call",
       toolHook,
       10,
       {.hookEventName = "PostToolUse", .sessionId = "S", .toolUseId = "X"},
       true},
      {"another session", toolHook, 10, {.hookEventName = "PreToolUse", .sessionId = "S2", .toolUseId = "X"}, true},
      {"same task",
       {.hookEventName = "PostToolUse", .sessionId = "S", .taskId = "T"},
       299,
       {.hookEventName = "PostToolUse", .sessionId = "S", .taskId = "T"},
       false},
      {"same stop", stop, 10, stop, false},
      {"an interrupted stop", stop, 10, {.hookEventName = "Stop", .sessionId = "S", .reason = "interrupted"}, true},
      {"a prompt in a session a hook reported", sessionStart, 60, prompt, false},
      {"a stop in a session a hook reported", sessionStart, 60, stop, true},
      {"a prompt with an empty tool-use id",
       sessionStart,
       60,
       {.hookEventName = "UserPromptSubmit", .sessionId = "S", .toolUseId = ""},
       true},
      {"a name no hook type has", sessionStart, 60, {.hookEventName = "Heartbeat", .sessionId = "S"}, true},
      {"a prompt after the window", sessionStart, 300, prompt, true},
  };
  for (const auto& c : cases) {
    CodexHarness h;
    h.hook(c.hook);
    h.loop.advance(c.later);
    h.fromMonitor(c.monitor);
    EXPECT_EQ(h.subscriber.events.size(), c.forwarded ? 2u : 1u) << c.what;
  }
}

TEST(CodexSourceTest, MonitorEventsArriveInALaterTurnAndNotAfterTheConnectorIsGone) {
  CodexHarness h;
  h.monitor->onEventReceived(h.event({.hookEventName = "SessionStart", .sessionId = "S"}));
  EXPECT_TRUE(h.subscriber.log.empty());
  h.loop.runPending();
  EXPECT_EQ(h.subscriber.log, (std::vector<std::string>{"event SessionStart"}));

  h.monitor->onEventReceived(h.event({.hookEventName = "Stop", .sessionId = "S"}));
  h.source.reset();
  h.loop.runPending();
  EXPECT_EQ(h.subscriber.log.size(), 1u);
}

TEST(CodexSourceTest, AnAsyncQuestionReceiptIsRecordedButNotEmitted) {
  CodexHarness h;
  const Fields receipt{
      .hookEventName = "PostToolUse", .sessionId = "S", .toolName = "request_user_input_async", .toolUseId = "X"};
  h.hook(receipt);
  h.loop.advance(10);
  h.fromMonitor(receipt);
  EXPECT_TRUE(h.subscriber.log.empty());
}

TEST(CodexSourceTest, PresentsAQuestionThatEndsATurnOncePerPrompt) {
  CodexHarness h;
  const Fields asking{.hookEventName = "Stop", .sessionId = "S", .cwd = "/w", .message = "Done.\n\nShip it?",
                      .source = "codex-desktop"};
  h.hook(asking);
  ASSERT_EQ(h.subscriber.log, (std::vector<std::string>{"event Stop", "interaction AskUserQuestion"}));
  const auto& interaction = h.subscriber.interactions.front();
  EXPECT_EQ(interaction.sourceId, "codex-hooks");
  EXPECT_EQ(interaction.request.message, "Ship it?");
  EXPECT_TRUE(interaction.request.prefersNewestInteractiveCodexProcess);
  const auto* fallback = dynamic_cast<TerminalFallbackTransport*>(interaction.transport.get());
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->expiresAt(), h.loop.clock().now() + 300);

  const auto presented = [&] { return h.subscriber.interactions.size(); };
  h.loop.advance(10);
  h.hook(asking);
  EXPECT_EQ(h.subscriber.events.size(), 1u) << "a repeat drops the whole event";

  h.hook({.hookEventName = "UserPromptSubmit", .sessionId = "S"});
  h.hook(asking);
  EXPECT_EQ(presented(), 2u) << "a prompt re-arms the question";

  h.loop.advance(300);
  h.hook(asking);
  EXPECT_EQ(presented(), 2u) << "an entry exactly 300 s old stays";
  h.loop.advance(0.5);
  h.hook(asking);
  EXPECT_EQ(presented(), 3u) << "the sweep of the next hook removed it";
}

TEST(CodexSourceTest, APermissionHookIsEmittedThenHandedOnWithTheConnection) {
  CodexHarness h;
  auto connection = std::make_shared<platform::testing::FakeHeldConnection>();
  h.source->handleHookPermission(
      h.event({.hookEventName = "PermissionRequest", .sessionId = "S", .toolName = "Bash", .toolUseId = "X"}),
      connection);
  EXPECT_EQ(h.subscriber.log, (std::vector<std::string>{"event PermissionRequest"}));
  h.loop.runPending();
  ASSERT_EQ(h.subscriber.log, (std::vector<std::string>{"event PermissionRequest", "interaction Bash"}));

  const auto& transport = h.subscriber.interactions.front().transport;
  EXPECT_EQ(transport->capabilities(), HookConnectionTransport::codexCapabilities());
  EXPECT_TRUE(transport->sendDecision(PermissionDecision::deny));
  EXPECT_EQ(connection->written(), HookConnectionTransport::nativePromptReply()) << "the prompt goes back to Codex";

  h.loop.advance(100);
  h.fromMonitor({.hookEventName = "PermissionRequest", .sessionId = "S", .toolName = "Bash", .toolUseId = "X"});
  EXPECT_EQ(h.subscriber.log.size(), 2u) << "the hook served it";
}

TEST(CodexSourceTest, APermissionReadFromASessionFileCanOnlyOpenTheTerminal) {
  CodexHarness h;
  h.fromMonitor({.hookEventName = "PermissionRequest", .sessionId = "S", .cwd = "/w", .toolName = "Bash",
                 .toolUseId = "X", .source = "codex-desktop", .shellPid = 42});
  ASSERT_EQ(h.subscriber.log, (std::vector<std::string>{"event PermissionRequest", "interaction Bash"}));
  const auto& transport = h.subscriber.interactions.front().transport;
  ASSERT_NE(dynamic_cast<TerminalFallbackTransport*>(transport.get()), nullptr);

  transport->sendDecision(PermissionDecision::allow);
  h.loop.runPending();
  const focus::TerminalFocusTarget expected{std::nullopt, 42, "/w", "S", "codex-desktop", true};
  EXPECT_EQ(h.focus.targets, (std::vector{expected})) << "the newest interactive Codex process is preferred";
}

// Records how the connector drives its monitor.
class RecordingCodexMonitor final : public CodexSessionMonitor {
 public:
  explicit RecordingCodexMonitor(Options options) : options(std::move(options)) {}
  SessionMonitoringMode mode() const override { return options.mode; }
  bool isRunning() const override { return running; }
  void startLegacy(bool bootstrap, bool deferBootstrap) override {
    calls.push_back(std::string("legacy") + (bootstrap ? " bootstrap" : "") + (deferBootstrap ? " defer" : ""));
    running = true;
  }
  void startEvents(bool bootstrap, bool shadow) override {
    calls.push_back(std::string("events") + (bootstrap ? " bootstrap" : "") + (shadow ? " shadow" : ""));
    running = true;
  }
  void stop() override {
    calls.push_back("stop");
    running = false;
  }

  Options options;
  bool running = false;
  std::vector<std::string> calls;
};

TEST(CodexSourceTest, StartsItsMonitorByModeOnlyWhenIdle) {
  using Mode = SessionMonitoringMode;
  const std::pair<Mode, std::vector<std::string>> cases[] = {
      {Mode::legacy, {"legacy bootstrap"}},
      {Mode::events, {"events bootstrap"}},
      {Mode::shadow, {"legacy bootstrap", "events bootstrap shadow"}},
  };
  for (const auto& [mode, starts] : cases) {
    platform::ManualLoop loop;
    std::shared_ptr<RecordingCodexMonitor> monitor;
    auto source = CodexSource::create({.main = loop,
                                       .clock = loop.clock(),
                                       .monitorFactory =
                                           [&](const CodexSessionMonitor::Options& options) {
                                             monitor = std::make_shared<RecordingCodexMonitor>(options);
                                             return monitor;
                                           },
                                       .monitoringMode = mode,
                                       .sessionsRoot = "/r/sessions",
                                       .terminalFocus = {}});
    ASSERT_TRUE(monitor);
    EXPECT_EQ(monitor->options.rootURL, "/r/sessions");
    EXPECT_EQ(monitor->options.pollInterval, 1.0);
    EXPECT_EQ(monitor->options.bootstrapRecentWindow, 900);
    EXPECT_EQ(monitor->options.bootstrapTailBytes, 262144u);
    EXPECT_TRUE(monitor->calls.empty()) << "creation starts nothing";

    source->start();
    source->start();
    EXPECT_EQ(monitor->calls, starts) << rawValue(mode);
    EXPECT_EQ(monitor->deliveryGeneration, 1u);
    EXPECT_TRUE(monitor->onEventReceived);

    source->stop();
    source->start();
    EXPECT_EQ(monitor->calls.size(), 2 * starts.size() + 1);
    EXPECT_EQ(monitor->calls[starts.size()], "stop");
    EXPECT_EQ(monitor->deliveryGeneration, 2u);
  }
}

TEST(CodexSourceTest, IsAvailableWithTheProgramOrTheSessionsFolder) {
  platform::testing::TempFolder temp;
  const LocalBinaryResolver bare("", temp / "home");
  const auto sessions = temp / "sessions";
  if (!bare.resolve("codex", {"/usr/local/bin/codex", "/opt/homebrew/bin/codex"})) {
    EXPECT_FALSE(CodexSource::isAvailable(bare, sessions)) << "only when this machine has no codex";
  }
  std::filesystem::create_directories(sessions);
  EXPECT_TRUE(CodexSource::isAvailable(bare, sessions));

  std::filesystem::create_directories(temp / "bin");
  std::ofstream(temp / "bin" / "codex") << "#!/bin/sh\n";
  std::filesystem::permissions(temp / "bin" / "codex", std::filesystem::perms::owner_all);
  EXPECT_TRUE(CodexSource::isAvailable(LocalBinaryResolver((temp / "bin").string(), temp / "home"), temp / "none"));
}

}  // namespace
}  // namespace tovix::agents
