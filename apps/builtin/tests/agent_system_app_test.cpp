#include "apps/builtin/agent_system_app.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "account/testing/storage_fixture.h"
#include "apps/builtin/testing/agent_apps.h"
#include "apps/builtin/agent_version_compatibility.h"
#include "apps/builtin/app_menu_entry.h"
#include "control/interactions/native_prompt_interaction_response_handler.h"
#include "control/interactions/testing/bash_request.h"
#include "control/interactions/testing/fake_response_transport.h"
#include "control/interactions/transport_interaction_response_handler.h"
#include "platform/completion.h"
#include "platform/manual_loop.h"
#include "platform/notification_center.h"

namespace tovix::apps {
namespace {

using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

std::string text(const std::optional<std::string>& value) { return value.value_or("-"); }

std::string caseName(agents::AgentSessionEvent::Kind::Case value) {
  static const Strings names = {
      "subagentStarted", "subagentStopped", "started", "running", "compacting", "idle", "ended"};
  return names[static_cast<std::size_t>(value)];
}

std::string kindName(agents::AgentLifecycleInput::Kind kind) {
  static const Strings names = {"completed", "interrupted", "failed", "other"};
  return names[static_cast<std::size_t>(kind)];
}

// The seven apps over an agent context that records what they ask of it.
class AgentSystemAppTest : public ::testing::Test, protected account::testing::StorageFixture {
 protected:
  std::shared_ptr<AgentSystemApp> app(const std::string& id) {
    for (const auto& app : apps)
      if (app->id() == id) return app;
    throw std::out_of_range(id);
  }

  AppRuntimeContext recordingContext() {
    AppRuntimeContext context;
    auto& agent = context.agent;
    agent.sessions = AgentSessionsContext::recording([this](const agents::AgentSessionEvent& event) {
      calls.push_back("session " + caseName(event.kind.value) + " " + event.sessionId);
    });
    agent.tokens.record = [this](const agents::AgentEvent&) { calls.push_back("tokens"); };
    agent.permissions = {
        .cache =
            [this](const std::string& session, const std::optional<std::string>& agentId, const std::string& tool,
                   const std::string& toolUseId, const std::optional<std::string>& command) {
              calls.push_back("cache " + session + " " + text(agentId) + " " + tool + " " + toolUseId + " " +
                              text(command));
            },
        .dismissByToolUseId =
            [this](const std::string& session, const std::string& toolUseId) {
              calls.push_back("dismissByToolUse " + session + " " + toolUseId);
            },
        .dismissForAgent =
            [this](const std::string& session, const std::optional<std::string>& agentId) {
              calls.push_back("dismissForAgent " + session + " " + text(agentId));
            },
        .hasActivePermissionRequest = [this](const std::string&) { return activeRequest; },
        .dismissToastsForSession = [this](const std::string& session) { calls.push_back("dismissToasts " + session); },
        .cleanupStale = [this] { calls.push_back("cleanupStale"); },
    };
    agent.lifecycle = {.handle =
                           [this](const agents::AgentEvent& event) {
                             calls.push_back("handle " + event.hookEventName());
                             return true;
                           },
                       .handleInput =
                           [this](const agents::AgentLifecycleInput& input) {
                             calls.push_back("input " + kindName(input.kind) + " " + input.source + " " +
                                             input.sessionId + (input.hasActivePermissionRequest ? " active" : ""));
                             return inputHandled;
                           }};
    return context;
  }

  Strings handle(const std::string& appId, agents::AgentEvent::Fields fields) {
    calls.clear();
    app(appId)->onConnectorEvent(agents::AgentEvent(std::move(fields), clock), "connector", recordingContext());
    return calls;
  }

  platform::NotificationCenter notifications;
  agents::ClaudeAccountRegistry accounts{*defaults, home.path(), notifications};
  std::vector<std::shared_ptr<AgentSystemApp>> apps = testing::makeAgentApps(accounts, home.path());
  Strings calls;
  bool activeRequest = false;
  bool inputHandled = true;
};

TEST_F(AgentSystemAppTest, ManifestsSubscribeToTheFirstConnectionAndGrantActionsOnlyWithActivityDetail) {
  struct Expected {
    std::string id, name, version, entry, connector;
    Strings connections;
    bool actions;
  };
  const std::vector<Expected> expected = {
      {"claude-code", "Claude Code", "1.0.0", "ClaudeCodeRuntime", "claude-code-hooks", {"claude-code-hooks"}, true},
      {"codex", "Codex", "1.0.0", "CodexRuntime", "codex-hooks", {"codex-hooks", "codex-session-logs"}, true},
      {"kimi-code", "Kimi Code", "1.0.0", "KimiCodeRuntime", "kimi-code-hooks", {"kimi-code-hooks"}, false},
      {"grok-build", "Grok Build", "1.0.0", "GrokBuildRuntime", "grok-build-hooks", {"grok-build-hooks"}, false},
      {"opencode", "OpenCode", "1.0.0", "OpenCodeRuntime", "opencode-plugin", {"opencode-plugin"}, false},
      {"cursor", "Cursor", "1.0.0", "CursorRuntime", "cursor-hooks", {"cursor-hooks"}, false},
      {"hermes", "Hermes", "1.1.0", "HermesRuntime", "hermes", {"hermes"}, false},
  };
  ASSERT_EQ(apps.size(), expected.size());
  for (std::size_t i = 0; i < apps.size(); ++i) {
    const auto& app = *apps[i];
    const auto& want = expected[i];
    SCOPED_TRACE(want.id);
    const auto& manifest = app.manifest();
    EXPECT_EQ(app.id(), want.id);
    EXPECT_EQ(manifest.id, want.id);
    EXPECT_EQ(manifest.name, want.name);
    EXPECT_EQ(app.displayInfo().displayName, want.name);
    EXPECT_EQ(manifest.version, want.version);
    EXPECT_EQ(manifest.runtime.entry, want.entry);
    EXPECT_FALSE(manifest.description.empty());
    Strings permissions;
    for (const auto& permission : manifest.permissions) permissions.push_back(permission.rawValue);
    const Strings granted = want.actions
                                ? Strings{"mascot.behavior", "mascot.action", "surface.toast", "interaction.request"}
                                : Strings{"mascot.behavior", "surface.toast", "interaction.request"};
    EXPECT_EQ(permissions, granted);
    EXPECT_EQ(manifest.subscriptions,
              (std::vector<TovixAppSubscription>{{TovixAppSubscription::Kind::connectorEvent, want.connector},
                                                 {TovixAppSubscription::Kind::connectorInteraction, want.connector}}));
    Strings connections;
    for (const auto& connection : manifest.connections) connections.push_back(connection.id);
    EXPECT_EQ(connections, want.connections);
    EXPECT_EQ(manifest.reactions.size(), 5u);
    EXPECT_TRUE(manifest.timers.empty());
    EXPECT_TRUE(manifest.settings.empty());
    EXPECT_EQ(app.appCategory(), AppCategory::agents);
    EXPECT_EQ(AppMenuEntry::activationFor(app), AppMenuActivation::toggle);
  }
  EXPECT_EQ(app("claude-code")->manifest().connections[0].install->path, "~/.claude/settings.json");
  EXPECT_EQ(app("hermes")->manifest().connections[0].install, std::nullopt);
}

TEST_F(AgentSystemAppTest, AnAgentIsAvailableOnceItsProgramIsFound) {
  const std::map<std::string, fs::path> programs = {
      {"codex", home.path() / ".local/bin/codex"},    {"kimi-code", home.path() / ".local/bin/kimi"},
      {"grok-build", home.path() / ".grok/bin/grok"}, {"opencode", home.path() / ".opencode/bin/opencode"},
      {"cursor", home.path() / ".local/bin/cursor"},  {"hermes", home.path() / ".local/bin/hermes"},
  };
  const agents::LocalBinaryResolver systemOnly("", home.path() / "elsewhere");
  EXPECT_TRUE(app("claude-code")->isAvailable());
  for (const auto& [id, program] : programs) {
    SCOPED_TRACE(id);
    // A program installed on this machine's system folders is found too.
    if (!systemOnly.resolve(program.filename().string(), {})) EXPECT_FALSE(app(id)->isAvailable());
    testing::installProgram(program);
    EXPECT_TRUE(app(id)->isAvailable());
  }
}

TEST_F(AgentSystemAppTest, CodexIsAvailableWithItsSessionsFolderAlone) {
  if (agents::LocalBinaryResolver("", home.path()).resolve("codex", {"/usr/local/bin/codex"})) GTEST_SKIP();
  EXPECT_FALSE(app("codex")->isAvailable());
  fs::create_directories(home.path() / ".codex" / "sessions");
  EXPECT_TRUE(app("codex")->isAvailable());
}

TEST_F(AgentSystemAppTest, HookEventsMoveSessionsPermissionsTokensAndTheLifecycle) {
  using F = agents::AgentEvent::Fields;
  const agents::AnyCodable::Map ls{{"command", agents::AnyCodable("ls")}};
  const agents::AnyCodable::Map numeric{{"command", agents::AnyCodable(std::int64_t{3})}};
  struct Case {
    const char* name;
    std::string app;
    F fields;
    bool active;
    Strings expected;
  };
  const std::vector<Case> cases = {
      {"unknown hook", "claude-code", {.hookEventName = "Bogus", .sessionId = "s1"}, false, {}},
      {"start",
       "claude-code",
       {.hookEventName = "SessionStart", .sessionId = "s1"},
       false,
       {"session started s1", "cleanupStale", "input other claude-code s1"}},
      {"tool use remembered",
       "claude-code",
       {.hookEventName = "PreToolUse",
        .sessionId = "s1",
        .toolName = "Bash",
        .toolInput = ls,
        .toolUseId = "t1",
        .agentId = "a1"},
       false,
       {"session running s1", "cache s1 a1 Bash t1 ls", "input other claude-code s1"}},
      {"tool use without id",
       "claude-code",
       {.hookEventName = "PreToolUse", .sessionId = "s1", .toolName = "Bash"},
       false,
       {"session running s1", "input other claude-code s1"}},
      {"command that is no text",
       "claude-code",
       {.hookEventName = "PreToolUse", .sessionId = "s1", .toolName = "Bash", .toolInput = numeric, .toolUseId = "t1"},
       false,
       {"session running s1", "cache s1 - Bash t1 -", "input other claude-code s1"}},
      {"prompt",
       "claude-code",
       {.hookEventName = "UserPromptSubmit", .sessionId = "s1"},
       true,
       {"session running s1", "dismissForAgent s1 -", "dismissToasts s1", "input other claude-code s1 active"}},
      {"interrupted stop in capitals",
       "claude-code",
       {.hookEventName = "Stop", .sessionId = "s1", .reason = "INTERRUPTED"},
       false,
       {"session idle s1", "dismissForAgent s1 -", "tokens", "input completed claude-code s1"}},
      {"failed stop",
       "claude-code",
       {.hookEventName = "StopFailure", .sessionId = "s1"},
       false,
       {"session idle s1", "tokens", "input failed claude-code s1"}},
      {"tool result",
       "claude-code",
       {.hookEventName = "PostToolUse", .sessionId = "s1", .toolUseId = "t1"},
       false,
       {"session running s1", "dismissByToolUse s1 t1", "input other claude-code s1"}},
      {"claude compaction ends idle",
       "claude-code",
       {.hookEventName = "PostCompact", .sessionId = "s1"},
       false,
       {"session idle s1", "input other claude-code s1"}},
      {"kimi compaction ends running",
       "kimi-code",
       {.hookEventName = "PostCompact", .sessionId = "k1"},
       false,
       {"session running k1", "input other kimi-code k1"}},
      {"no session id",
       "claude-code",
       {.hookEventName = "UserPromptSubmit"},
       false,
       {"dismissForAgent  -", "dismissToasts ", "input other claude-code unknown-session"}},
      {"codex tool result moves nothing",
       "codex",
       {.hookEventName = "PostToolUse", .sessionId = "c1", .toolUseId = "t1"},
       false,
       {"dismissByToolUse c1 t1", "input other codex c1"}},
      {"codex tool use while a request is open",
       "codex",
       {.hookEventName = "PreToolUse", .sessionId = "c1", .toolName = "shell", .toolUseId = "t1"},
       true,
       {"session running c1", "cache c1 - shell t1 -", "dismissByToolUse c1 t1", "input other codex c1 active"}},
      {"codex token count",
       "codex",
       {.hookEventName = "Notification", .sessionId = "c1", .notificationType = "codex_token_count"},
       false,
       {"tokens", "input other codex c1"}},
      {"codex question stop",
       "codex",
       {.hookEventName = "Stop", .sessionId = "c1", .message = "Shall I go on? ", .source = "codex"},
       false,
       {"session idle c1", "dismissForAgent c1 -", "tokens"}},
      {"question stop of another client",
       "codex",
       {.hookEventName = "Stop", .sessionId = "c1", .message = "Shall I go on?", .source = "claude"},
       false,
       {"session idle c1", "dismissForAgent c1 -", "tokens", "input completed codex c1"}},
      {"cursor stop ends the session",
       "cursor",
       {.hookEventName = "Stop", .sessionId = "u1", .toolUseId = "t1"},
       false,
       {"session ended u1", "input completed cursor u1"}},
      {"cursor keeps no permissions",
       "cursor",
       {.hookEventName = "PreToolUse", .sessionId = "u1", .toolName = "Shell", .toolUseId = "t1"},
       false,
       {"session running u1", "input other cursor u1"}},
      {"grok denial",
       "grok-build",
       {.hookEventName = "PermissionDenied", .sessionId = "g1", .toolUseId = "t1"},
       false,
       {"dismissByToolUse g1 t1", "input other grok-build g1"}},
      {"kimi interrupt",
       "kimi-code",
       {.hookEventName = "Interrupt", .sessionId = "k1"},
       false,
       {"session idle k1", "dismissForAgent k1 -", "input interrupted kimi-code k1"}},
      {"opencode remembers at the permission request",
       "opencode",
       {.hookEventName = "PermissionRequest", .sessionId = "o1", .toolName = "bash", .toolUseId = "t1"},
       false,
       {"session running o1", "cache o1 - bash t1 -", "input other opencode o1"}},
      {"opencode does not remember at tool use",
       "opencode",
       {.hookEventName = "PreToolUse", .sessionId = "o1", .toolName = "bash", .toolUseId = "t1"},
       false,
       {"session running o1", "input other opencode o1"}},
      {"hermes trims for permissions",
       "hermes",
       {.hookEventName = "PreToolUse", .sessionId = " h1\n", .toolName = "clarify", .toolUseId = "t1"},
       true,
       {"session running  h1\n", "cache h1 - clarify t1 -", "dismissByToolUse h1 t1",
        "input other hermes  h1\n active"}},
      {"hermes blank session skips permissions",
       "hermes",
       {.hookEventName = "UserPromptSubmit", .sessionId = "  "},
       false,
       {"session running   ", "input other hermes   "}},
      {"hermes token count",
       "hermes",
       {.hookEventName = "Notification", .sessionId = "h1", .notificationType = "hermes_token_count"},
       false,
       {"tokens", "input other hermes h1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    activeRequest = c.active;
    EXPECT_EQ(handle(c.app, c.fields), c.expected);
  }
}

TEST_F(AgentSystemAppTest, AnUnhandledLifecycleInputFallsBackToTheEvent) {
  inputHandled = false;
  EXPECT_EQ(
      handle("claude-code", {.hookEventName = "Stop", .sessionId = "s1"}),
      (Strings{"session idle s1", "dismissForAgent s1 -", "tokens", "input completed claude-code s1", "handle Stop"}));
}

TEST_F(AgentSystemAppTest, InteractionsHoldAttentionUntilTheControlLayerEndsThem) {
  using control::ResponseCapability;
  struct Case {
    std::string app;
    control::ResponseCapabilities capabilities;
    bool writesAnswers;
    double priority;
  };
  const std::vector<Case> cases = {
      {"claude-code", {ResponseCapability::permissionResponse}, true, 95},
      {"hermes", {ResponseCapability::textInput}, true, 95},
      {"opencode", {ResponseCapability::namedChoice}, true, 95},
      {"codex", {ResponseCapability::permissionResponse}, false, 95},
      {"kimi-code", {ResponseCapability::openTerminal}, false, 95},
      {"cursor", {ResponseCapability::permissionResponse}, false, 90},
      {"grok-build", {ResponseCapability::updatedInput}, true, 95},
      {"grok-build", {ResponseCapability::openTerminal}, false, 95},
  };
  platform::ManualLoop loop;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.app);
    std::vector<MascotBehaviorRequest> attention;
    Strings cleared;
    std::optional<control::InteractionSubmission> submitted;
    platform::Completion<void> ended;
    auto context = recordingContext();
    context.mascot.behaviorWithPayloadAndRoutingPolicy = [&](const MascotBehaviorRequest& request) {
      attention.push_back(request);
      return std::optional<std::string>("attention-1");
    };
    context.mascot.clear = [&](const std::string& id) { cleared.push_back(id); };
    context.interactions.request = [&](control::InteractionSubmission submission) -> platform::Task<void> {
      submitted = std::move(submission);
      co_await ended.wait();
    };
    const auto transport = std::make_shared<control::testing::FakeResponseTransport>(c.capabilities);
    platform::spawn(
        loop, app(c.app)->onConnectorInteraction({"source-" + c.app, control::testing::bashRequest("t1"), transport},
                                                 "connector", context));
    loop.runPending();

    ASSERT_EQ(attention.size(), 1u);
    EXPECT_EQ(attention[0].family, mascot::MascotBehaviorFamily::attention);
    EXPECT_EQ(attention[0].priority, c.priority);
    EXPECT_EQ(attention[0].mode, mascot::MascotInputMode::interrupt);
    EXPECT_EQ(attention[0].lifetime, mascot::MascotInputLifetime::held);
    EXPECT_FALSE(attention[0].ttlSeconds || attention[0].dedupeKey);
    ASSERT_TRUE(submitted);
    EXPECT_EQ(submitted->sourceId, "source-" + c.app);
    EXPECT_EQ(submitted->transport, transport);
    const bool writes =
        std::dynamic_pointer_cast<control::TransportInteractionResponseHandler>(submitted->responseHandler) != nullptr;
    EXPECT_EQ(writes, c.writesAnswers);
    if (!writes) {
      EXPECT_TRUE(
          std::dynamic_pointer_cast<control::NativePromptInteractionResponseHandler>(submitted->responseHandler));
    }
    EXPECT_TRUE(cleared.empty()) << "attention stays while the user has not answered";

    ended.resolve();
    loop.runPending();
    EXPECT_EQ(cleared, Strings{"attention-1"});
  }
}

TEST_F(AgentSystemAppTest, ARefusedAttentionRequestLeavesNothingToClear) {
  platform::ManualLoop loop;
  auto context = recordingContext();
  int clears = 0;
  bool submitted = false;
  context.mascot.behaviorWithPayloadAndRoutingPolicy = [](const MascotBehaviorRequest&) {
    return std::optional<std::string>();
  };
  context.mascot.clear = [&](const std::string&) { ++clears; };
  context.interactions.request = [&](control::InteractionSubmission) -> platform::Task<void> {
    submitted = true;
    co_return;
  };
  const auto transport = std::make_shared<control::testing::FakeResponseTransport>(control::ResponseCapabilities{});
  platform::spawn(loop, app("codex")->onConnectorInteraction({"codex", control::testing::bashRequest("t1"), transport},
                                                             "codex-hooks", context));
  loop.runPending();
  EXPECT_TRUE(submitted);
  EXPECT_EQ(clears, 0);
}

TEST(AgentVersionCompatibilityTest, OnlyAReadableVersionOtherThanTheTestedOneNeedsReview) {
  struct Case {
    const char* version;
    bool grok, kimi, openCode;
  };
  const std::vector<Case> cases = {
      {"1.0.4\n", false, true, true},
      {"1.0.5", true, true, true},
      {"1.0.3", true, true, true},
      {"", false, false, false},
      {"  \n", false, false, false},
      {"not-installed", false, false, false},
      {"not-detected", false, false, false},
      {" 0.36.1 ", true, false, true},
      {"1.18.18", true, true, false},
      {"OpenCode 1.18.18", true, true, false},
      {"opencode opencode 1.18.18\n", true, true, false},
      {"OPENCODE 1.18.19", true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    EXPECT_EQ(GrokBuildCompatibility::requiresReview(c.version), c.grok);
    EXPECT_EQ(KimiCodeCompatibility::requiresReview(c.version), c.kimi);
    EXPECT_EQ(OpenCodeCompatibility::requiresReview(c.version), c.openCode);
  }
}

}  // namespace
}  // namespace tovix::apps
