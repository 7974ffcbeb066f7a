#include "agents/connectors/kimi_code_source.h"

#include <gtest/gtest.h>

#include <fstream>

#include "agents/connectors/tests/recording_subscriber.h"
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

class KimiCodeSourceTest : public ::testing::Test {
 protected:
  AgentEvent event(Fields fields) {
    if (!fields.source) fields.source = "kimi";
    return AgentEvent(std::move(fields), loop.clock());
  }
  void hook(Fields fields) {
    source->handleHookEvent(event(std::move(fields)));
    loop.runPending();
  }
  std::shared_ptr<control::ResponseTransport> askQuestion(Fields fields) {
    fields.hookEventName = "PreToolUse";
    fields.toolName = "AskUserQuestion";
    hook(std::move(fields));
    return subscriber.interactions.back().transport;
  }

  platform::ManualLoop loop;
  testing::RecordingTerminalFocus focus;
  std::shared_ptr<KimiCodeSource> source =
      KimiCodeSource::create({.main = loop, .clock = loop.clock(), .terminalFocus = focus.focus()});
  testing::RecordingSubscriber subscriber{*source};
};

TEST_F(KimiCodeSourceTest, AcceptsOnlyKimiCodeHooks) {
  for (const char* kimi : {"kimi", "kimi-code", "Kimi_Code"}) EXPECT_TRUE(source->acceptsHook(event({.source = kimi})));
  for (const char* other : {"codex", "claude-code", "kimi-cli"})
    EXPECT_FALSE(source->acceptsHook(event({.source = other})));
}

TEST_F(KimiCodeSourceTest, EmitsEveryHookAndShowsItsQuestionToolAsACard) {
  hook({.hookEventName = "PostToolUse", .toolName = "AskUserQuestion"});
  hook({.hookEventName = "PreToolUse", .toolName = "askUserQuestion"});
  hook({.hookEventName = "preToolUse", .toolName = "AskUserQuestion"});
  hook({.hookEventName = "PreToolUse", .toolName = "AskUserQuestion",
        .toolInput = AnyCodable::Map{{"questions", AnyCodable::List{}}}});
  EXPECT_EQ(subscriber.log, (std::vector<std::string>{"event PostToolUse", "event PreToolUse", "event preToolUse",
                                                      "event PreToolUse", "interaction AskUserQuestion"}));
  const auto& question = subscriber.interactions.back();
  EXPECT_EQ(question.sourceId, "kimi-code-hooks");
  EXPECT_TRUE(question.request.toolInput && question.request.toolInput->count("questions"));
  const auto* fallback = dynamic_cast<TerminalFallbackTransport*>(question.transport.get());
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->expiresAt(), loop.clock().now() + 1800);
}

TEST_F(KimiCodeSourceTest, APermissionRequestIsEmittedThenHandedBackOnAnyDecision) {
  auto connection = std::make_shared<platform::testing::FakeHeldConnection>();
  source->handleHookPermission(event({.hookEventName = "PermissionRequest", .toolName = "Shell"}), connection);
  EXPECT_EQ(subscriber.log, (std::vector<std::string>{"event PermissionRequest"}));
  loop.runPending();
  ASSERT_EQ(subscriber.log, (std::vector<std::string>{"event PermissionRequest", "interaction Shell"}));
  const auto& transport = subscriber.interactions.back().transport;
  EXPECT_EQ(transport->capabilities(), HookConnectionTransport::codexCapabilities());
  transport->sendDecision(PermissionDecision::allow);
  EXPECT_EQ(connection->written(), HookConnectionTransport::nativePromptReply());
}

TEST_F(KimiCodeSourceTest, AnsweringAQuestionBringsTheTerminalForward) {
  const auto withoutTerminal = askQuestion({.sessionId = "S", .cwd = "/w", .shellPid = 42});
  withoutTerminal->sendDecision(PermissionDecision::deny);
  loop.runPending();
  const focus::TerminalFocusTarget expected{std::nullopt, 42, "/w", "S", "kimi", false};
  EXPECT_EQ(focus.targets, (std::vector{expected}));

  const auto withTerminal = askQuestion({.sessionId = "S", .terminalPid = 7, .shellPid = 42});
  withTerminal->sendDecision(PermissionDecision::allow);
  loop.runPending();
  EXPECT_EQ(focus.targets.back(), (focus::TerminalFocusTarget{7, 42, std::nullopt, "S", "kimi", false}));

  source.reset();
  withTerminal->sendDecision(PermissionDecision::allow);
  loop.runPending();
  EXPECT_EQ(focus.targets.size(), 2u) << "nothing once the connector is gone";
}

TEST(KimiCodeAvailabilityTest, IsAvailableWhenKimiIsInstalled) {
  platform::testing::TempFolder temp;
  const LocalBinaryResolver bare("", temp / "home");
  if (!bare.resolve("kimi", {})) {
    EXPECT_FALSE(KimiCodeSource::isAvailable(bare)) << "only when this machine has no kimi";
  }
  std::filesystem::create_directories(temp / "bin");
  std::ofstream(temp / "bin" / "kimi") << "#!/bin/sh\n";
  std::filesystem::permissions(temp / "bin" / "kimi", std::filesystem::perms::owner_all);
  EXPECT_TRUE(KimiCodeSource::isAvailable(LocalBinaryResolver((temp / "bin").string(), temp / "home")));
}

}  // namespace
}  // namespace tovix::agents
