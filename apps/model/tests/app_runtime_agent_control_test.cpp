#include "apps/model/app_runtime_agent_control.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "account/testing/storage_fixture.h"
#include "apps/model/tests/recording_toast_backend.h"
#include "platform/manual_loop.h"
#include "platform/notification_center.h"

namespace tovix::apps {
namespace {

// The interaction registry's lifecycle manager, over requests of known sessions.
class FakeLifecycleManager final : public control::InteractionLifecycleManaging {
 public:
  void dismissForAgent(const std::string& sessionId, const std::optional<std::string>&) override {
    calls.push_back("dismissForAgent " + sessionId);
  }
  void dismissByToolUseId(const std::string& sessionId, const std::string& toolUseId) override {
    calls.push_back("dismissByToolUseId " + sessionId + " " + toolUseId);
  }
  void cachePreToolUse(const std::string& sessionId, const std::optional<std::string>&, const std::string& toolName,
                       const std::string& toolUseId, const std::optional<std::string>&) override {
    calls.push_back("cache " + sessionId + " " + toolName + " " + toolUseId);
  }
  bool hasActivePermissionRequest(const std::string& sessionId) override { return waiting.contains(sessionId); }
  void cleanupStale() override { calls.push_back("cleanupStale"); }

  std::set<std::string> waiting;
  std::vector<std::string> calls;
};

class AppRuntimeAgentControlTest : public ::testing::Test, protected account::testing::StorageFixture {
 protected:
  AppRuntimeAgentControl control() {
    return {
        .recordSession = [this](const agents::AgentSessionEvent& event) { recorded.push_back(event.sessionId); },
        .currentSessionActivity =
            [this](agents::AgentSource source) {
              asked.push_back(source);
              return std::vector<agents::AgentSessionActivity>{{.sessionId = "s1"}};
            },
        .observeSessionActivity =
            [this](agents::AgentSource source, AgentSessionsContext::ActivityHandler) {
              asked.push_back(source);
              return agents::AgentSessionActivitySubscription{platform::Uuid::random()};
            },
        .stopObservingSessionActivity = [](const agents::AgentSessionActivitySubscription&) {},
        .tokenLedger = nullptr,
        .interactionRegistry = {.lifecycleManager = manager},
        .notificationSurface = {notificationChannel, interactionChannel},
        .clock = loop.clock(),
        .accounts = accounts,
    };
  }

  MascotContext mascot() {
    MascotContext context;
    context.transactMascotInputs = [this](const auto& edit) {
      mascot::MascotInputTransaction transaction("claude-code", 0);
      edit(transaction);
      transactions.push_back(transaction);
    };
    context.place = [](auto, bool) { return std::optional<std::string>(); };
    return context;
  }

  agents::AgentEvent event(const std::string& hookEventName, const std::string& sessionId) {
    return agents::AgentEvent::fromJson(
        {{"hook_event_name", hookEventName}, {"session_id", sessionId}, {"cwd", "/work/api"}}, loop.clock());
  }

  platform::ManualLoop loop;
  platform::NotificationCenter notifications;
  agents::ClaudeAccountRegistry accounts{*defaults, home.path(), notifications};
  std::shared_ptr<testing::RecordingToastBackend> backend = std::make_shared<testing::RecordingToastBackend>();
  control::NotificationChannel notificationChannel{backend, loop.clock()};
  control::InteractionChannel interactionChannel{{}, loop};
  std::shared_ptr<FakeLifecycleManager> manager = std::make_shared<FakeLifecycleManager>();
  std::vector<std::string> recorded;
  std::vector<agents::AgentSource> asked;
  std::vector<mascot::MascotInputTransaction> transactions;
};

TEST_F(AppRuntimeAgentControlTest, HandleAnswersWhetherTheTurnEndedInAToast) {
  const auto agent = control().context(agents::AgentSource::claudeCode, mascot());
  manager->waiting = {"waiting"};
  EXPECT_TRUE(agent.lifecycle.handle(event("Stop", "s1")));
  EXPECT_FALSE(agent.lifecycle.handle(event("Stop", "waiting")));  // a permission request is still open
  EXPECT_FALSE(agent.lifecycle.handle(event("StopFailure", "s2")));
  EXPECT_FALSE(agent.lifecycle.handle(event("SessionEnd", "s3")));

  ASSERT_EQ(backend->deliveries.size(), 1u);
  EXPECT_EQ(backend->deliveries[0].message.body, "Task completed");
  EXPECT_EQ(backend->deliveries[0].sessionId, "s1");
  // The completion's celebration and the failure's error reaction, submitted as the app's own.
  ASSERT_EQ(transactions.size(), 2u);
  EXPECT_EQ(transactions[1].requestedInputs.at(0).target.family(), mascot::MascotBehaviorFamily::error);
  EXPECT_EQ(transactions[1].requestedInputs.at(0).appId, "claude-code");
}

TEST_F(AppRuntimeAgentControlTest, HandleInputAlwaysAnswersTrue) {
  const auto agent = control().context(agents::AgentSource::codex, mascot());
  EXPECT_TRUE(agent.lifecycle.handleInput({.kind = agents::AgentLifecycleInput::Kind::other, .sessionId = "s"}));
  EXPECT_TRUE(backend->deliveries.empty());
  EXPECT_TRUE(transactions.empty());
}

TEST_F(AppRuntimeAgentControlTest, SessionsAskForTheAppsOwnAgentAndPermissionsGoToTheLifecycleManager) {
  const auto agent = control().context(agents::AgentSource::cursor, mascot());
  agent.sessions.record(agents::AgentSessionEvent{.sessionId = "s9"});
  EXPECT_EQ(agent.sessions.currentActivity().size(), 1u);
  agent.sessions.observeActivity([](const auto&) {});
  EXPECT_EQ(recorded, std::vector<std::string>{"s9"});
  EXPECT_EQ(asked, (std::vector<agents::AgentSource>{agents::AgentSource::cursor, agents::AgentSource::cursor}));

  agent.permissions.cache("s1", std::nullopt, "Bash", "t1", "ls");
  agent.permissions.dismissByToolUseId("s1", "t1");
  agent.permissions.dismissForAgent("s1", std::nullopt);
  agent.permissions.cleanupStale();
  agent.permissions.dismissToastsForSession("s1");
  manager->waiting = {"s1"};
  EXPECT_TRUE(agent.permissions.hasActivePermissionRequest("s1"));
  EXPECT_FALSE(agent.permissions.hasActivePermissionRequest("s2"));
  EXPECT_EQ(manager->calls, (std::vector<std::string>{"cache s1 Bash t1", "dismissByToolUseId s1 t1",
                                                      "dismissForAgent s1", "cleanupStale"}));
  EXPECT_EQ(backend->dismissedSessions, std::vector<std::string>{"s1"});
}

TEST_F(AppRuntimeAgentControlTest, GoneStoresAndAMissingLedgerDoNothing) {
  auto withoutHosts = control();
  withoutHosts.interactionRegistry.lifecycleManager = nullptr;
  const auto agent = withoutHosts.context(agents::AgentSource::hermes, mascot());
  backend.reset();  // the notification store is gone
  agent.tokens.record(event("Stop", "s1"));
  agent.permissions.dismissToastsForSession("s1");
  agent.permissions.cleanupStale();
  EXPECT_FALSE(agent.permissions.hasActivePermissionRequest("s1"));
  // The toast goes nowhere, but the decision still held one.
  EXPECT_TRUE(agent.lifecycle.handle(event("Stop", "s1")));
}

}  // namespace
}  // namespace tovix::apps
