#include "agents/connectors/open_code_event_mapper.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace tovix::agents {
namespace {

using Names = std::optional<std::string>;

TEST(OpenCodeEventMapper, NamesEachPluginEventAsAHook) {
  struct Case {
    Names event, status, reason, hook;
  };
  const Case cases[] = {
      {"session.created", {}, {}, "SessionStart"},
      {"session.deleted", {}, {}, "SessionEnd"},
      {"session.status", "idle", {}, "Stop"},
      {"session.status", "busy", {}, "TurnStarted"},
      {"session.status", "Idle", {}, "TurnStarted"},
      {"session.status", {}, {}, "TurnStarted"},
      {"session.idle", {}, {}, "Stop"},
      {"session.error", {}, "MessageAbortedError", "Interrupt"},
      {"session.error", {}, "ProviderAuthError", "StopFailure"},
      {"session.error", {}, {}, "StopFailure"},
      {"chat.message", {}, {}, "UserPromptSubmit"},
      {"tool.execute.before", {}, {}, "PreToolUse"},
      {"tool.execute.after", {}, {}, "PostToolUse"},
      {"question.asked", {}, {}, "PermissionRequest"},
      {"permission.asked", {}, {}, "PermissionRequest"},
      {"question.replied", {}, {}, "PermissionResult"},
      {"permission.replied", {}, {}, "PermissionResult"},
      {"question.rejected", {}, {}, "Interrupt"},
      {"Session.Created", {}, {}, {}},
      {"message.updated", {}, {}, {}},
      {{}, "idle", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event.value_or("<none>") + " " + c.status.value_or("") + " " + c.reason.value_or(""));
    EXPECT_EQ(OpenCodeEventMapper::normalizedHookName({.event = c.event, .status = c.status, .reason = c.reason}),
              c.hook);
  }
}

TEST(OpenCodeEventMapper, NamesTheToolAndTitleOfQuestionsAndPermissions) {
  struct Case {
    Names event, reportedTool, tool, title;
  };
  const Case cases[] = {
      {"question.asked", "question", "AskUserQuestion", "OpenCode question"},
      {"question.replied", {}, "AskUserQuestion", {}},
      {"permission.asked", "bash", "bash", "OpenCode permission"},
      {"permission.asked", {}, "OpenCodePermission", "OpenCode permission"},
      {"permission.replied", {}, "OpenCodePermission", {}},
      {"tool.execute.before", "edit", "edit", {}},
      {"tool.execute.after", {}, {}, {}},
      {{}, "edit", "edit", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event.value_or("<none>") + " " + c.reportedTool.value_or(""));
    const OpenCodeEventRequest request{.event = c.event, .toolName = c.reportedTool};
    EXPECT_EQ(OpenCodeEventMapper::normalizedToolName(request), c.tool);
    EXPECT_EQ(OpenCodeEventMapper::defaultTitle(request), c.title);
  }
}

TEST(OpenCodeEventMapper, CarriesTheReportedFieldsAndLeavesTheRestAbsent) {
  platform::ManualClock clock(1'750'000'000.0);
  const OpenCodeEventRequest request{.event = "permission.asked",
                                     .sessionId = "ses_1",
                                     .cwd = "  /work/app ",
                                     .status = "pending",
                                     .version = "1.18.18",
                                     .model = "m-1",
                                     .toolInput = AnyCodable::Map{{"command", "ls"}},
                                     .toolResponse = AnyCodable::Map{{"ok", true}},
                                     .toolUseId = "per_1",
                                     .message = "ls",
                                     .reason = "asked",
                                     .shellPid = 77,
                                     .payload = AnyCodable::Map{{"x", 1}},
                                     .pluginVersion = "3"};
  const auto event = OpenCodeEventMapper::agentEvent(request, clock);
  ASSERT_TRUE(event);
  const AgentEvent::Fields expected{.hookEventName = "PermissionRequest",
                                    .sessionId = "ses_1",
                                    .cwd = "  /work/app ",
                                    .toolName = "OpenCodePermission",
                                    .toolInput = AnyCodable::Map{{"command", "ls"}},
                                    .toolResponse = AnyCodable::Map{{"ok", true}},
                                    .toolUseId = "per_1",
                                    .message = "ls",
                                    .title = "OpenCode permission",
                                    .notificationType = "permission.asked",
                                    .source = "opencode",
                                    .reason = "asked",
                                    .status = "pending",
                                    .model = "m-1",
                                    .shellPid = 77};
  EXPECT_EQ(event->toJson(), AgentEvent(expected, clock).toJson());
  EXPECT_EQ(event->receivedAt(), clock.now());
  EXPECT_FALSE(OpenCodeEventMapper::agentEvent({.event = "file.edited", .sessionId = "ses_1"}, clock));
}

}  // namespace
}  // namespace tovix::agents
