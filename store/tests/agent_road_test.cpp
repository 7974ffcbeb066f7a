#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "store/tests/app_road_fixture.h"
#include "platform/json_parser.h"

namespace tovix::store {
namespace {

using agents::AgentEvent;
using agents::AgentSession;
using agents::AgentSource;

// The running application with its built-in agent apps, while nothing on
// screen can answer an agent's request.
class AgentRoad : public AppRoadFixture {
 protected:
  AgentSession::Phase phaseOf(const std::string& id) const { return session(id)->phase; }
  std::size_t openRequests() { return runtime->notificationStore().activeRequestDisplays().size(); }
};

TEST_F(AgentRoad, AgentTurnsMoveTheirSessionsThroughThePhasesAndOntoDisk) {
  using Phase = AgentSession::Phase;
  struct Step {
    std::string hook;
    Phase phase;
  };
  const struct {
    std::string source;
    std::string sessionKey;
    AgentSource agent;
    std::vector<Step> steps;
    AgentSession::Status after;
  } agents[] = {
      {"claude-code", "session_id", AgentSource::claudeCode,
       {{"SessionStart", Phase::idle}, {"UserPromptSubmit", Phase::running}, {"PreToolUse", Phase::running},
        {"PostToolUse", Phase::running}, {"Stop", Phase::idle}},
       AgentSession::Status::active},
      {"codex-cli", "session_id", AgentSource::codex,
       {{"SessionStart", Phase::idle}, {"UserPromptSubmit", Phase::running}, {"PreToolUse", Phase::running},
        {"PostToolUse", Phase::running}, {"Stop", Phase::idle}},
       AgentSession::Status::active},
      {"cursor", "conversation_id", AgentSource::cursor,
       {{"sessionStart", Phase::idle}, {"beforeSubmitPrompt", Phase::running}, {"preToolUse", Phase::running},
        {"postToolUse", Phase::running}, {"stop", Phase::idle}},
       AgentSession::Status::ended},
  };
  for (const auto& agent : agents) {
    const auto id = "s-" + agent.source;
    for (const auto& step : agent.steps) {
      SCOPED_TRACE(agent.source + " " + step.hook);
      const auto result = hook(agent.source, R"({"hook_event_name":")" + step.hook + R"(",")" + agent.sessionKey +
                                                 R"(":")" + id + R"(","cwd":"/home/a/work/app","tool_name":"Read"})");
      EXPECT_EQ(result.exitCode, 0) << result.standardError.bytes;
      EXPECT_EQ(result.standardOutput.bytes, "");
      ASSERT_TRUE(pumpUntil([&] { return session(id) && phaseOf(id) == step.phase; }))
          << "phase " << rawValue(step.phase);
    }
    EXPECT_EQ(session(id)->agentSource, agent.agent);
    EXPECT_EQ(session(id)->projectName, "app");
    EXPECT_EQ(session(id)->status, agent.after);
  }

  std::vector<std::string> onDisk;
  for (const auto& stored : sessionsOnDisk()) onDisk.push_back(stored.id);
  std::ranges::sort(onDisk);
  EXPECT_EQ(onDisk, (std::vector<std::string>{"s-claude-code", "s-codex-cli", "s-cursor"}));
}

TEST_F(AgentRoad, PermissionRequestsGoBackToTheAgentsOwnPromptWhileNothingCanAnswer) {
  const struct {
    std::string source;
    std::string body;
  } cases[] = {
      {"claude-code", R"({"hook_event_name":"PermissionRequest","session_id":"s2","tool_name":"Bash"})"},
      {"codex-cli", R"({"hook_event_name":"PermissionRequest","session_id":"c1","tool_name":"shell"})"},
  };
  for (const auto& c : cases) {
    const auto result = hook(c.source, c.body);
    EXPECT_EQ(result.exitCode, 0) << c.source << ": " << result.standardError.bytes;
    EXPECT_EQ(result.standardOutput.bytes, "") << c.source << ": the empty 200 hands the prompt back";
  }
  EXPECT_EQ(openRequests(), 0u);
  ASSERT_TRUE(pumpUntil([&] { return session("s2") && session("c1"); })) << "the requests themselves are recorded";
  EXPECT_EQ(phaseOf("s2"), AgentSession::Phase::running);
  EXPECT_EQ(session("c1")->agentSource, AgentSource::codex);
}

TEST_F(AgentRoad, APermissionRequestNoConnectorTakesGoesBackToTheAgentsPrompt) {
  runtime->connectors().stopAll();
  const auto result =
      hook("claude-code", R"({"hook_event_name":"PermissionRequest","session_id":"s3","tool_name":"Bash"})");
  EXPECT_EQ(result.exitCode, 0) << result.standardError.bytes;
  EXPECT_EQ(result.standardOutput.bytes, "") << "never an answer the user did not give";
  EXPECT_EQ(openRequests(), 0u);
}

TEST_F(AgentRoad, ClaudeCodeTurnsCountTheirTokensFromTheTranscript) {
  const auto transcript = home.path() / ".claude/projects/shop/t1.jsonl";
  std::filesystem::create_directories(transcript.parent_path());
  std::ofstream(transcript) << R"({"type":"assistant","cwd":"/home/a/shop","message":{"role":"assistant",)"
                            << R"("usage":{"input_tokens":30,"output_tokens":12}}})" << "\n";
  EXPECT_EQ(hook("claude-code", R"({"hook_event_name":"Stop","session_id":"t1","transcript_path":")" +
                                    transcript.string() + R"("})")
                .exitCode,
            0);
  auto& ledger = runtime->tokenLedger();
  ASSERT_TRUE(pumpUntil([&] { return ledger.lifetimeTokens() == 42; }));
  EXPECT_EQ(ledger.tokensForSession("t1"), 42) << "kept in the account's database";
  EXPECT_TRUE(std::filesystem::exists(home.path() / ".local/share/tovix-desktop" / kUserId / "tovix.db"));
}

TEST_F(AgentRoad, PausingAnAgentsAppEndsItsSessionsOnly) {
  for (const auto& [source, key, id] : {std::tuple{"cursor", "conversation_id", "u1"},
                                        std::tuple{"claude-code", "session_id", "k1"}})
    EXPECT_EQ(hook(source, std::string(R"({"hook_event_name":"UserPromptSubmit",")") + key + R"(":")" + id + R"("})")
                  .exitCode,
              0);
  ASSERT_TRUE(pumpUntil([&] { return session("u1") && session("k1"); }));

  runtime->catalog().pauseSystemApp("cursor", "test");
  EXPECT_EQ(session("u1")->status, AgentSession::Status::ended);
  EXPECT_EQ(session("k1")->status, AgentSession::Status::active);
  EXPECT_FALSE(runtime->connectors().isActive("cursor-hooks"));
}

TEST_F(AgentRoad, PlugInEventsBecomeSessions) {
  const struct {
    const char* route;
    const char* body;
    const char* session;
    AgentSource agent;
  } posts[] = {
      {"/v1/hermes/events", R"({"event":"on_session_start","session_id":"h1","cwd":"/home/a/notes"})", "h1",
       AgentSource::hermes},
      {"/v1/opencode/events", R"({"event":"session.created","session_id":"o1","cwd":"/home/a/notes"})", "o1",
       AgentSource::openCode},
  };
  for (const auto& post : posts) {
    SCOPED_TRACE(post.route);
    EXPECT_NE(askLocalApi("POST", post.route, post.body).find("202 Accepted"), std::string::npos);
    ASSERT_TRUE(pumpUntil([&] { return session(post.session) != nullptr; }));
    EXPECT_EQ(session(post.session)->agentSource, post.agent);
    EXPECT_EQ(session(post.session)->projectName, "notes");
  }
}

TEST_F(AgentRoad, KimiCodeAndGrokBuildHooksBecomeSessions) {
  const struct {
    const char* source;
    const char* session;
    AgentSource agent;
  } hooks[] = {{"kimi-code", "m1", AgentSource::kimiCode}, {"grok-build", "g1", AgentSource::grokBuild}};
  for (const auto& each : hooks) {
    SCOPED_TRACE(each.source);
    EXPECT_EQ(hook(each.source, std::string(R"({"hook_event_name":"UserPromptSubmit","session_id":")") + each.session +
                                    R"("})")
                  .exitCode,
              0);
    ASSERT_TRUE(pumpUntil([&] { return session(each.session) != nullptr; }));
    EXPECT_EQ(session(each.session)->agentSource, each.agent);
  }
}

TEST_F(AgentRoad, TheSessionsDebugRouteReportsTheStore) {
  const std::string body = R"({"hook_event_name":"UserPromptSubmit","session_id":"d1","cwd":"/home/a/tool"})";
  EXPECT_EQ(hook("claude-code", body).exitCode, 0);
  ASSERT_TRUE(pumpUntil([&] { return session("d1") != nullptr; }));

  const std::string answer = askLocalApi("GET", "/v1/debug/sessions");
  ASSERT_NE(answer.find("200 OK"), std::string::npos) << answer;
  const auto reply = platform::parseJsonStrict(answer.substr(answer.find("\r\n\r\n") + 4));
  ASSERT_TRUE(reply && (*reply)["sessions"].size() == 1) << answer;
  const auto& reported = (*reply)["sessions"][0];
  EXPECT_EQ(reported["sessionId"], "d1");
  EXPECT_EQ(reported["source"], "claudeCode");
  EXPECT_EQ(reported["phase"], "running");
  EXPECT_EQ(reported["projectName"], "tool");
}

}  // namespace
}  // namespace tovix::store
