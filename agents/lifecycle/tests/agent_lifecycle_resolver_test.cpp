#include "agents/lifecycle/agent_lifecycle_resolver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tovix::agents {
namespace {

using Kind = AgentLifecycleInput::Kind;
using mascot::MascotBehaviorFamily;
using mascot::MascotInputLifetime;

constexpr platform::Date kNow = 1'750'000'000.0;

AgentLifecycleInput makeInput(Kind kind, bool hasActivePermissionRequest = false) {
  return {kind, "s1", "claude-code", "shop", hasActivePermissionRequest, ClaudeAccountRegistry::Badge{"Work", "shu"}};
}

TEST(AgentLifecycleResolver, DecidesByKindAndOpenPermissionRequest) {
  const struct {
    Kind kind;
    bool permissionOpen;
    bool toast;
    std::optional<MascotBehaviorFamily> family;
    double priority;
    double ttl;
    MascotInputLifetime lifetime;
  } cases[] = {
      {Kind::completed, false, true, MascotBehaviorFamily::celebrate, 90, 4, MascotInputLifetime::pulse},
      {Kind::failed, false, false, MascotBehaviorFamily::error, 94, 8, MascotInputLifetime::held},
      {Kind::interrupted, false, false, std::nullopt},
      {Kind::other, false, false, std::nullopt},
      {Kind::completed, true, false, std::nullopt},
      {Kind::failed, true, false, std::nullopt},
      {Kind::interrupted, true, false, std::nullopt},
      {Kind::other, true, false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " permission open " << c.permissionOpen);
    const auto decision = AgentLifecycleResolver::resolve(makeInput(c.kind, c.permissionOpen), kNow);
    EXPECT_EQ(decision.toast.has_value(), c.toast);
    EXPECT_TRUE(decision.clearInputIds.empty());
    EXPECT_TRUE(decision.placements.empty());
    if (!c.family) {
      EXPECT_TRUE(decision.mascotInputs.empty());
      continue;
    }
    ASSERT_EQ(decision.mascotInputs.size(), 1u);
    const auto& request = decision.mascotInputs.front();
    EXPECT_EQ(request.target.family(), c.family);
    EXPECT_EQ(request.priority, c.priority);
    EXPECT_EQ(request.expiresAt, kNow + c.ttl);
    EXPECT_EQ(request.inputLifetime, c.lifetime);
  }
}

TEST(AgentLifecycleResolver, CompletionGivesTheToastAndACelebrationKeyedBySession) {
  const auto decision = AgentLifecycleResolver::resolve(makeInput(Kind::completed), kNow);

  const AgentLifecycleToast toast{"claude-code", "shop", "Task completed", control::NotificationCategory::taskCompleted,
                                  "s1", 8.0, ClaudeAccountRegistry::Badge{"Work", "shu"}};
  EXPECT_EQ(decision.toast, toast);

  const mascot::MascotRequestedInput celebrate{
      .id = "agent-lifecycle:s1:celebrate",
      .source = "claude-code",
      .appId = std::nullopt,
      .target = mascot::MascotInputTarget::behavior(MascotBehaviorFamily::celebrate),
      .mode = mascot::MascotInputMode::interrupt,
      .routingPolicy = {mascot::MascotRoutingDelivery::reflex, mascot::MascotGraphEntryMode::startTargetLoop},
      .priority = 90,
      .payload = std::nullopt,
      .expiresAt = kNow + 4,
      .dedupeKey = "agent-lifecycle:s1:celebrate",
      .inputLifetime = MascotInputLifetime::pulse,
      .performanceComposition = std::nullopt,
  };
  EXPECT_EQ(decision.mascotInputs, std::vector{celebrate});

  // A later completion of the same session replaces this request; another
  // session's stands beside it.
  const auto later = AgentLifecycleResolver::resolve(makeInput(Kind::completed), kNow + 60);
  EXPECT_EQ(later.mascotInputs.front().id, celebrate.id);
  EXPECT_EQ(later.mascotInputs.front().expiresAt, kNow + 64);
  auto other = makeInput(Kind::failed);
  other.sessionId = "s2";
  other.source = "codex";
  const auto failure = AgentLifecycleResolver::resolve(other, kNow).mascotInputs.front();
  EXPECT_EQ(failure.id, "agent-lifecycle:s2:error");
  EXPECT_EQ(failure.dedupeKey, "agent-lifecycle:s2:error");
  EXPECT_EQ(failure.source, "codex");
  EXPECT_EQ(failure.mode, mascot::MascotInputMode::interrupt);
}

TEST(AgentLifecycleResolver, ToastTitleFollowsTheAgentAndProject) {
  const struct {
    const char* source;
    std::optional<std::string> project;
    const char* title;
  } cases[] = {
      {"hermes", "shop", "Hermes"},
      {"claude-code", "shop", "shop"},
      {"claude-code", std::nullopt, "Claude Code"},
  };
  for (const auto& c : cases) {
    auto input = makeInput(Kind::completed);
    input.source = c.source;
    input.projectName = c.project;
    input.accountBadge = std::nullopt;
    const auto toast = AgentLifecycleResolver::resolve(input, kNow).toast;
    ASSERT_TRUE(toast) << c.source;
    EXPECT_EQ(toast->title, c.title) << c.source;
    EXPECT_EQ(toast->accountBadge, std::nullopt);
  }
}

}  // namespace
}  // namespace tovix::agents
