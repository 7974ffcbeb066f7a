#include "agents/agent_event_lifecycle_mapper.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tovix::agents {
namespace {

using Kind = AgentSessionEvent::Kind;
using Detail = AgentSessionActivity::Detail;

constexpr platform::Date kReceivedAt = 1'760'000'000.5;

AgentLifecycleMappingPolicy claudeCode() { return AgentLifecycleMappingPolicy::forAgent(AgentSource::claudeCode); }
AgentLifecycleMappingPolicy codex() { return AgentLifecycleMappingPolicy::forAgent(AgentSource::codex); }
AgentLifecycleMappingPolicy cursor() { return AgentLifecycleMappingPolicy::forAgent(AgentSource::cursor); }

AgentEvent event(AgentEvent::Fields fields) {
  if (!fields.sessionId) fields.sessionId = "s1";
  return AgentEvent(std::move(fields), kReceivedAt);
}

std::optional<Kind> kindOf(AgentEvent::Fields fields, const AgentLifecycleMappingPolicy& policy) {
  const auto mapped = AgentEventLifecycleMapper::sessionEvent(event(std::move(fields)), policy);
  return mapped ? std::optional(mapped->kind) : std::nullopt;
}

TEST(AgentEventLifecycleMapper, BuildsEveryFieldOfTheSessionEvent) {
  const auto mapped = AgentEventLifecycleMapper::sessionEvent(
      event({.hookEventName = "PreToolUse",
             .sessionId = "abc",
             .cwd = "/home/ada/work/tovix/",
             .transcriptPath = "/t.jsonl",
             .toolName = "Bash",
             .toolInput = AnyCodable::Map{{"command", "cd x && cargo test -q"}},
             .source = "cursor",
             .terminalPid = 41,
             .shellPid = 42}),
      claudeCode());
  ASSERT_TRUE(mapped);
  EXPECT_EQ(*mapped, (AgentSessionEvent{.sessionId = "abc",
                                        .kind = Kind::running(),
                                        .projectDir = "/home/ada/work/tovix/",
                                        .projectName = "tovix",
                                        .source = AgentSource::claudeCode,
                                        .toolName = "Bash",
                                        .toolDetail = "cargo test",
                                        .terminalPid = 41,
                                        .shellPid = 42,
                                        .transcriptPath = "/t.jsonl",
                                        .occurredAt = kReceivedAt,
                                        .activityDetail = Detail::other}));

  const auto bare = AgentEventLifecycleMapper::sessionEvent(event({.hookEventName = "SessionStart"}), codex());
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->projectDir, std::nullopt);
  EXPECT_EQ(bare->projectName, std::nullopt);
  EXPECT_EQ(bare->toolDetail, std::nullopt);
  EXPECT_EQ(bare->source, AgentSource::codex);
}

TEST(AgentEventLifecycleMapper, ChoosesTheKindByHookAndPolicy) {
  const struct {
    const char* hook;
    AgentLifecycleMappingPolicy policy;
    std::optional<Kind> kind;
  } cases[] = {
      {"SessionStart", claudeCode(), Kind::started()},
      {"SessionEnd", codex(), Kind::ended()},
      {"UserPromptSubmit", codex(), Kind::running()},
      {"TurnStarted", {.promptMarksRunning = false}, std::nullopt},
      {"PermissionRequest", codex(), Kind::running()},
      {"PreToolUse", codex(), Kind::running()},
      {"PostToolUse", codex(), std::nullopt},
      {"PostToolUseFailure", claudeCode(), Kind::running()},
      {"Stop", claudeCode(), Kind::idle()},
      {"Stop", cursor(), Kind::ended()},
      {"StopCancelled", cursor(), Kind::idle()},
      {"Interrupt", {.interruptKind = Kind::ended()}, Kind::ended()},
      {"StopFailure", cursor(), Kind::idle()},
      {"PreCompact", codex(), Kind::compacting()},
      {"PostCompact", claudeCode(), Kind::idle()},
      {"PostCompact", codex(), Kind::running()},
      {"PostCompact", AgentLifecycleMappingPolicy::forAgent(AgentSource::kimiCode), Kind::running()},
      {"Stop", AgentLifecycleMappingPolicy::forAgent(AgentSource::hermes), Kind::idle()},
      {"SubagentStart", claudeCode(), Kind::subagentStarted(std::nullopt)},
      {"Notification", claudeCode(), std::nullopt},
      {"SessionHeartbeat", claudeCode(), std::nullopt},
      {"stop", cursor(), std::nullopt},
      {"SomethingNew", claudeCode(), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(kindOf({.hookEventName = c.hook}, c.policy), c.kind) << c.hook;

  EXPECT_EQ(kindOf({.hookEventName = "SubagentStop", .agentId = "a7"}, claudeCode()), Kind::subagentStopped("a7"));
}

TEST(AgentEventLifecycleMapper, AnInterruptedStopMatchesReasonOrStatusWhole) {
  const struct {
    std::optional<std::string> reason;
    std::optional<std::string> status;
    bool interrupted;
  } cases[] = {
      {"INTERRUPTED", std::nullopt, true},
      {"user_exit", "canceled", true},
      {std::nullopt, "Cancelled", true},
      {"interrupted by user", std::nullopt, false},
      {" interrupted", std::nullopt, false},
      {"completed", "done", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kindOf({.hookEventName = "Stop", .reason = c.reason, .status = c.status}, cursor()),
              c.interrupted ? Kind::idle() : Kind::ended())
        << c.reason.value_or("-") << " / " << c.status.value_or("-");
  }
}

TEST(AgentEventLifecycleMapper, NoSessionIdMeansNoSessionEvent) {
  for (const char* hook : {"SessionStart", "Stop", "PreToolUse"}) {
    EXPECT_FALSE(AgentEventLifecycleMapper::sessionEvent(
        AgentEvent({.hookEventName = hook, .sessionId = ""}, kReceivedAt), claudeCode()));
    EXPECT_FALSE(AgentEventLifecycleMapper::sessionEvent(AgentEvent({.hookEventName = hook}, kReceivedAt),
                                                          claudeCode()));
  }
}

TEST(AgentEventLifecycleMapper, ActivityDetailFollowsTheHookAndReadingTools) {
  const struct {
    const char* hook;
    std::optional<std::string> tool;
    Detail detail;
  } cases[] = {
      {"PreToolUse", "GREP", Detail::reading},
      {"PreToolUse", "ls", Detail::reading},
      {"PreToolUse", "Edit", Detail::other},
      {"PreToolUse", std::nullopt, Detail::other},
      {"PostToolUse", "Read", Detail::thinking},
      {"UserPromptSubmit", std::nullopt, Detail::thinking},
      {"TurnStarted", std::nullopt, Detail::thinking},
      {"SessionStart", "Read", Detail::other},
      {"Unknown", "Read", Detail::other},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AgentEventLifecycleMapper::activityDetail(event({.hookEventName = c.hook, .toolName = c.tool})),
              c.detail)
        << c.hook;
  // The detail also travels with an event that maps to nothing else.
  EXPECT_EQ(AgentEventLifecycleMapper::sessionEvent(event({.hookEventName = "PostToolUse"}), claudeCode())
                ->activityDetail,
            Detail::thinking);
}

}  // namespace
}  // namespace tovix::agents
