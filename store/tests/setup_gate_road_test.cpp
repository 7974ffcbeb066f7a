#include <algorithm>
#include <optional>
#include <string>

#include "dashboard/setup/desktop_setup_gate.h"
#include "platform/defaults.h"
#include "platform/task.h"
#include "store/tests/app_road_fixture.h"

namespace tovix::store {
namespace {

// A fresh home: nobody signed in, so setup is still required.
class SetupRequiredRoad : public AppRoadFixture {
 protected:
  SetupRequiredRoad() : AppRoadFixture({.answersInteractions = true, .setupCompleted = false}) {}
};

TEST_F(SetupRequiredRoad, TheSetupAgentsAppsWaitWhileTheOthersRun) {
  ASSERT_TRUE(runtime->desktopSetupGate().requiresSetup());
  const struct {
    const char* appId;
    const char* connectorId;
    bool runs;
  } apps[] = {
      {"claude-code", "claude-code-hooks", false}, {"codex", "codex-hooks", false},
      {"cursor", "cursor-hooks", false},           {"hermes", nullptr, false},
      {"kimi-code", "kimi-code-hooks", true},      {"work-with-me", nullptr, true},
  };
  for (const auto& app : apps) {
    SCOPED_TRACE(app.appId);
    EXPECT_EQ(runtime->isPaused(app.appId), !app.runs);
    const auto& running = runtime->apps().manager().runningApps();
    EXPECT_EQ(std::ranges::any_of(running, [&](const auto& each) { return each->id() == app.appId; }), app.runs);
    if (app.connectorId) EXPECT_EQ(runtime->connectors().isActive(app.connectorId), app.runs);
  }
}

TEST_F(SetupRequiredRoad, HooksOfTheWaitingAgentsAreIgnoredAndTheirRequestsGoBackToTheirPrompt) {
  EXPECT_EQ(hook("claude-code", R"({"hook_event_name":"UserPromptSubmit","session_id":"held"})").exitCode, 0);
  const auto request =
      hook("claude-code", R"({"hook_event_name":"PermissionRequest","session_id":"held","tool_name":"Bash"})");
  EXPECT_EQ(request.exitCode, 0) << request.standardError.bytes;
  EXPECT_EQ(request.standardOutput.bytes, "") << "the agent asks in its own prompt";
  EXPECT_TRUE(runtime->notificationStore().activeRequestDisplays().empty());

  // Kimi Code is not held back; once its hook is in, the earlier ones were
  // handled too.
  EXPECT_EQ(hook("kimi-code", R"({"hook_event_name":"UserPromptSubmit","session_id":"free"})").exitCode, 0);
  ASSERT_TRUE(pumpUntil([&] { return session("free") != nullptr; }));
  EXPECT_EQ(session("held"), nullptr);
}

TEST_F(SetupRequiredRoad, TestingAConnectionDuringSetupLetsThatAgentsAppRun) {
  runtime->starterSelection().activateOnboardingDeveloperAppsForTesting({"claude-code", "grok-build"}, "onboarding");
  EXPECT_FALSE(runtime->isPaused("claude-code"));
  EXPECT_TRUE(runtime->isPaused("codex")) << "only the chosen setup agents";
  ASSERT_TRUE(runtime->connectors().isActive("claude-code-hooks"));
  EXPECT_EQ(hook("claude-code", R"({"hook_event_name":"UserPromptSubmit","session_id":"tried"})").exitCode, 0);
  EXPECT_TRUE(pumpUntil([&] { return session("tried") != nullptr; }));
}

// Signed in, but setup never finished on this installation.
class SignedInBeforeSetupRoad : public AppRoadFixture {
 protected:
  SignedInBeforeSetupRoad()
      : AppRoadFixture({.prepareHome = [](const std::filesystem::path& home) {
          const platform::Paths paths{home};
          platform::ManualClock clock;
          platform::Defaults::appSuite(paths, clock)->remove(dashboard::DesktopSetupGate::completedVersionKey(kUserId));
        }}) {}
};

TEST_F(SignedInBeforeSetupRoad, FinishingSetupStartsTheHeldBackAppsAndIsKeptForTheAccount) {
  ASSERT_TRUE(runtime->desktopSetupGate().requiresSetup());
  EXPECT_FALSE(runtime->connectors().isActive("claude-code-hooks"));

  std::optional<bool> completed;
  platform::spawn(loop, runtime->setupCompletion().completeDesktopSetupIfAllowed(true, std::string(kUserId)),
                  [&](platform::Outcome<bool> outcome) { completed = outcome.take(); });
  ASSERT_TRUE(pumpUntil([&] { return completed.has_value(); }));
  EXPECT_TRUE(*completed);
  EXPECT_FALSE(runtime->desktopSetupGate().requiresSetup());
  EXPECT_EQ(runtime->appDefaults().integer(dashboard::DesktopSetupGate::completedVersionKey(kUserId)), 4);
  EXPECT_TRUE(runtime->connectors().isActive("claude-code-hooks"));
  EXPECT_EQ(hook("claude-code", R"({"hook_event_name":"UserPromptSubmit","session_id":"done"})").exitCode, 0);
  EXPECT_TRUE(pumpUntil([&] { return session("done") != nullptr; }));
}

}  // namespace
}  // namespace tovix::store
