#include "agents/connectors/cursor_source.h"

#include <gtest/gtest.h>

#include "agents/connectors/tests/recording_subscriber.h"
#include "control/transport/hook_connection_transport.h"
#include "platform/manual_loop.h"
#include "platform/testing/fake_held_connection.h"

namespace tovix::agents {
namespace {

using control::HookConnectionTransport;
using Fields = AgentEvent::Fields;

class CursorSourceTest : public ::testing::Test {
 protected:
  AgentEvent event(Fields fields) { return AgentEvent(std::move(fields), loop.clock()); }
  void hook(Fields fields) { source->handleHookEvent(event(std::move(fields))); }

  platform::ManualLoop loop;
  std::shared_ptr<CursorSource> source = CursorSource::create({.main = loop, .clock = loop.clock()});
  testing::RecordingSubscriber subscriber{*source};
};

TEST_F(CursorSourceTest, TranslatesCursorHookNamesExactly) {
  const std::pair<const char*, const char*> names[] = {
      {"workspaceOpen", "SessionStart"},      {"sessionStart", "SessionStart"},
      {"sessionEnd", "SessionEnd"},           {"beforeSubmitPrompt", "UserPromptSubmit"},
      {"preToolUse", "PreToolUse"},           {"postToolUse", "PostToolUse"},
      {"afterShellExecution", "PostToolUse"}, {"afterMCPExecution", "PostToolUse"},
      {"afterFileEdit", "PostToolUse"},       {"afterAgentResponse", "Stop"},
      {"stop", "Stop"},                       {"subagentStart", "SubagentStart"},
      {"subagentStop", "SubagentStop"},       {"postToolUseFailure", "PostToolUseFailure"},
      {"preCompact", "PreCompact"},           {"PreToolUse", "PreToolUse"},
      {"STOP", "STOP"},                       {"beforeReadFile", "beforeReadFile"},
  };
  for (const auto& [incoming, common] : names) {
    hook({.hookEventName = incoming});
    EXPECT_EQ(subscriber.events.back().hookEventName(), common) << incoming;
  }
  EXPECT_EQ(subscriber.events.size(), std::size(names)) << "events without a session are never suppressed";
}

TEST_F(CursorSourceTest, EmitsANewEventInTheCommonForm) {
  const AgentEvent incoming = event({.hookEventName = "afterAgentResponse", .sessionId = "S", .cwd = "/w",
                                     .message = "All done", .model = "m1", .terminalPid = 7});
  loop.advance(1);
  source->handleHookEvent(incoming);
  ASSERT_EQ(subscriber.events.size(), 1u);
  const AgentEvent& emitted = subscriber.events.front();
  EXPECT_NE(emitted.id(), incoming.id());
  EXPECT_EQ(emitted.receivedAt(), loop.clock().now());
  EXPECT_EQ(emitted.source(), "cursor");
  EXPECT_EQ(emitted.lastAssistantMessage(), "All done");
  EXPECT_EQ(emitted.message(), "All done");
  EXPECT_EQ(emitted.model(), "m1");
  EXPECT_EQ(emitted.terminalPid(), 7);

  hook({.hookEventName = "stop", .message = "Bye", .source = "cursor-nightly", .lastAssistantMessage = "Last"});
  EXPECT_EQ(subscriber.events.back().source(), "cursor-nightly");
  EXPECT_EQ(subscriber.events.back().lastAssistantMessage(), "Last");
  hook({.hookEventName = "stop", .message = "Bye"});
  EXPECT_EQ(subscriber.events.back().lastAssistantMessage(), std::nullopt) << "only a response's text moves over";
}

TEST_F(CursorSourceTest, SuppressesRepeatsWithinTwoSecondsOfTheFirst) {
  struct Step {
    double later;
    Fields fields;
    bool emitted;
  };
  const Fields response{.hookEventName = "afterAgentResponse", .sessionId = "S", .cwd = "/w"};
  const Fields stop{.hookEventName = "stop", .sessionId = "S", .cwd = "/w"};
  const std::pair<const char*, std::vector<Step>> cases[] = {
      {"two names of one stop", {{0, response, true}, {0.5, stop, false}}},
      {"far enough apart", {{0, response, true}, {2.5, stop, true}}},
      {"exactly two seconds", {{0, response, true}, {2, stop, false}}},
      {"a stream ends two seconds after its first", {{0, stop, true}, {1.5, stop, false}, {1, stop, true}}},
      {"another folder", {{0, stop, true}, {0.1, {.hookEventName = "stop", .sessionId = "S", .cwd = "/v"}, true}}},
      {"same tool use",
       {{0, {.hookEventName = "postToolUse", .sessionId = "S", .toolUseId = "X"}, true},
        {1, {.hookEventName = "postToolUse", .sessionId = "S", .toolUseId = "X"}, false}}},
      {"different tool uses",
       {{0, {.hookEventName = "afterShellExecution", .sessionId = "S", .toolUseId = "X"}, true},
        {0, {.hookEventName = "afterFileEdit", .sessionId = "S", .toolUseId = "Y"}, true}}},
      {"the task id stands in for the tool-use id",
       {{0, {.hookEventName = "postToolUse", .sessionId = "S", .taskId = "T"}, true},
        {1, {.hookEventName = "postToolUse", .sessionId = "S", .taskId = "T"}, false}}},
      {"an empty tool-use id leaves no key",
       {{0, {.hookEventName = "postToolUse", .sessionId = "S", .toolUseId = "", .taskId = "T"}, true},
        {1, {.hookEventName = "postToolUse", .sessionId = "S", .toolUseId = "", .taskId = "T"}, true}}},
      {"no session",
       {{0, {.hookEventName = "stop", .cwd = "/w"}, true}, {0, {.hookEventName = "stop", .cwd = "/w"}, true}}},
  };
  for (const auto& [what, steps] : cases) {
    platform::ManualLoop loop;
    auto source = CursorSource::create({.main = loop, .clock = loop.clock()});
    testing::RecordingSubscriber subscriber(*source);
    for (std::size_t i = 0; i < steps.size(); ++i) {
      loop.advance(steps[i].later);
      const std::size_t before = subscriber.events.size();
      source->handleHookEvent(AgentEvent(steps[i].fields, loop.clock()));
      EXPECT_EQ(subscriber.events.size() - before, steps[i].emitted ? 1u : 0u) << what << ", step " << i;
    }
  }
}

TEST_F(CursorSourceTest, EveryPermissionRequestRaisesAnInteractionAfterItsEvent) {
  const Fields request{.hookEventName = "PermissionRequest", .sessionId = "S", .toolName = "Shell", .toolUseId = "X"};
  auto first = std::make_shared<platform::testing::FakeHeldConnection>();
  auto second = std::make_shared<platform::testing::FakeHeldConnection>();
  source->handleHookPermission(event(request), first);
  loop.clock().advance(1);
  source->handleHookPermission(event(request), second);
  EXPECT_EQ(subscriber.log, (std::vector<std::string>{"event PermissionRequest"})) << "the repeat is not emitted";
  loop.runPending();
  ASSERT_EQ(subscriber.log,
            (std::vector<std::string>{"event PermissionRequest", "interaction Shell", "interaction Shell"}));

  const auto& interaction = subscriber.interactions.back();
  EXPECT_EQ(interaction.sourceId, "cursor-hooks");
  EXPECT_EQ(interaction.request.source, "cursor") << "built from the translated event";
  EXPECT_EQ(interaction.transport->capabilities(), HookConnectionTransport::codexCapabilities());
  interaction.transport->sendDecision(control::PermissionDecision::allow);
  EXPECT_EQ(second->written(), HookConnectionTransport::nativePromptReply());
  EXPECT_TRUE(first->isOpen());
}

TEST_F(CursorSourceTest, AcceptsOnlyCursorHooks) {
  EXPECT_TRUE(source->acceptsHook(event({.hookEventName = "stop"}))) << "Cursor's own names without a source";
  EXPECT_TRUE(source->acceptsHook(event({.hookEventName = "Stop", .source = "Cursor"})));
  EXPECT_FALSE(source->acceptsHook(event({.hookEventName = "Stop"})));
  EXPECT_FALSE(source->acceptsHook(event({.hookEventName = "stop", .source = "codex"})));
}

}  // namespace
}  // namespace tovix::agents
