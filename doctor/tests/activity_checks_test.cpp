#include <gtest/gtest.h>

#include "doctor/activity_checks.h"

namespace tovix::doctor {
namespace {

using Entry = HookDiagnostics::Entry;
using Status = agents::HookCheck::Status;

constexpr platform::Date kNow = 2'000'000;

Entry decoded(std::optional<std::string> kind, std::optional<std::string> source, double age = 10,
              std::optional<std::string> hook = "PostToolUse", std::optional<std::string> session = "s1") {
  return Entry{.receivedAt = kNow - age,
               .stage = "local_server_decode",
               .hookEventName = std::move(hook),
               .source = std::move(source),
               .assistantClientKind = std::move(kind),
               .sessionId = std::move(session),
               .status = "decoded"};
}

const HookAgent kClaude{"claude-code", "Claude Code", {}};
const HookAgent kCodex{"codex-cli", "Codex", {}};
const HookAgent kCursor{"cursor", "Cursor", {}};

TEST(ActivityChecksTest, MatchesAgentsByClientKindElseBySource) {
  struct Case {
    std::optional<std::string> kind;
    std::optional<std::string> source;
    std::string agent;
    bool matches;
  };
  const std::vector<Case> cases = {
      {"claude", std::nullopt, "claude-code", true},  {"unknown", "claude-code", "claude-code", true},
      {"unknown", "claude", "claude-code", true},     {std::nullopt, std::nullopt, "claude-code", false},
      {"Claude", std::nullopt, "claude-code", false}, {"codexDesktop", std::nullopt, "codex-cli", true},
      {"codexCLI", std::nullopt, "codex-cli", true},  {"unknown", "cli", "codex-cli", true},
      {"unknown", "cursor-agent", "cursor", true},    {"unknown", "cursorx", "cursor", false},
      {"cursor", std::nullopt, "cursor", true},       {"claude", "claude", "kimi-code", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(matchesAgent(decoded(c.kind, c.source), c.agent), c.matches)
        << c.kind.value_or("-") << " " << c.source.value_or("-") << " " << c.agent;
}

TEST(ActivityChecksTest, EmptyRingWarnsForEveryAgent) {
  const DiagnosticsEntries ring;
  EXPECT_EQ(checkRealHookActivity(ring, kCursor, kNow),
            (agents::HookCheck{"real_hook_activity_cursor", "Cursor activity", Status::warning,
                               "Nothing heard from Cursor lately. Use it once, then run this again.", false}));
  EXPECT_EQ(checkHermesActivity(ring, kNow).message,
            "No recent Hermes events seen. Open Hermes and send a message after installing the plugin.");
  EXPECT_EQ(checkOpenCodeActivity(ring, kNow).message,
            "No recent OpenCode events seen. Start a normal session after installing the plugin.");
  EXPECT_EQ(checkOpenCodeActivity(ring, kNow).id, "real_hook_activity_opencode");
}

TEST(ActivityChecksTest, CountsRealEventsAndDescribesTheNewest) {
  DiagnosticsEntries ring = {
      decoded("claude", "claude-code", 120, "Stop"),
      // The doctor's own pings and other stages never count.
      decoded("claude", "claude-code", 5, "TovixDoctorPing", "doctor-test-ABC"),
      Entry{.receivedAt = kNow, .stage = "hook_router", .source = "claude-code", .status = "routed"},
      decoded("claude", "claude-code", 400, "PreToolUse"),
      decoded("codexCLI", "codex-cli", 1),
  };
  ring.push_front(ring[1]);  // the newest entry is a ping
  EXPECT_EQ(checkRealHookActivity(ring, kClaude, kNow),
            (agents::HookCheck{"real_hook_activity_claude-code", "Claude Code activity", Status::ok,
                               "Last heard 2m ago, Stop (2 recent events)", false}));
  EXPECT_EQ(checkRealHookActivity(ring, kCodex, kNow).message, "Last heard 1s ago, PostToolUse (1 recent events)");
}

TEST(ActivityChecksTest, NewestEventAtFiveMinutesWarnsAndMissingNamesHaveDefaults) {
  const DiagnosticsEntries ring = {decoded("claude", std::nullopt, 300, std::nullopt),
                                   decoded("unknown", "my-hermes-plugin", 300, std::nullopt),
                                   decoded("openCode", std::nullopt, 2, "session.idle", std::nullopt)};
  const auto claude = checkRealHookActivity(ring, kClaude, kNow);
  EXPECT_EQ(claude.status, Status::warning);
  EXPECT_EQ(claude.message, "Last heard 5m ago, unknown (1 recent events)");
  const auto hermes = checkHermesActivity(ring, kNow);
  EXPECT_EQ(hermes.status, Status::warning);
  EXPECT_EQ(hermes.message, "Last heard 5m ago, event (1 recent events)");
  const auto openCode = checkOpenCodeActivity(ring, kNow);
  EXPECT_EQ(openCode.status, Status::ok);
  EXPECT_EQ(openCode.message, "Last heard 2s ago, session.idle (1 recent events)");
}

}  // namespace
}  // namespace tovix::doctor
