#include "agents/sessions/agent_session.h"

#include <gtest/gtest.h>

#include "platform/json_dates.h"
#include "platform/json_reader.h"

namespace tovix::agents {
namespace {

using Json = nlohmann::json;

Json minimal() { return {{"id", "s1"}, {"status", "active"}, {"eventCount", 2}, {"startedAt", 60}}; }

Json with(Json json, const Json& patch) {
  json.merge_patch(patch);
  return json;
}

TEST(AgentSession, WritesPresentFieldsAndNeverTheMemoryOnlyOnes) {
  const AgentSession session{.id = "s1",
                             .projectDir = "/w/app",
                             .projectName = "app",
                             .agentSource = AgentSource::codex,
                             .status = AgentSession::Status::ended,
                             .phase = AgentSession::Phase::compacting,
                             .eventCount = 7,
                             .startedAt = platform::dateFromSecondsSince2001(60),
                             .lastEventAt = platform::dateFromSecondsSince2001(61.5),
                             .lastToolName = "Bash",
                             .lastToolDetail = "npm test",
                             .activeSubagentCount = 2,
                             .terminalPid = 10,
                             .terminalBundleId = "org.terminal",
                             .shellPid = 11,
                             .transcriptPath = "/t.jsonl",
                             .activityDetail = AgentSessionActivity::Detail::reading};
  const Json json = session.toJson();
  EXPECT_EQ(json, Json::parse(R"({"id":"s1","projectDir":"/w/app","projectName":"app","agentSource":"codex",
      "status":"ended","phase":"compacting","eventCount":7,"startedAt":60.0,"lastEventAt":61.5,
      "lastToolName":"Bash","activeSubagentCount":2,"terminalPid":10,"shellPid":11,"transcriptPath":"/t.jsonl"})"));

  AgentSession expected = session;
  expected.lastToolDetail.reset();
  expected.terminalBundleId.reset();
  expected.activityDetail = AgentSessionActivity::Detail::other;
  EXPECT_EQ(AgentSession::fromJson(json), expected);

  const Json bare = AgentSession{.id = "s2"}.toJson();
  for (const char* absent : {"projectDir", "projectName", "lastEventAt", "lastToolName", "terminalPid", "shellPid",
                             "transcriptPath"})
    EXPECT_FALSE(bare.contains(absent)) << absent;
}

TEST(AgentSession, ReadsDefaultsLegacyAgentAndLenientStatus) {
  const AgentSession plain = AgentSession::fromJson(minimal());
  EXPECT_EQ(plain.phase, AgentSession::Phase::idle);
  EXPECT_EQ(plain.activeSubagentCount, 0);
  EXPECT_EQ(plain.agentSource, AgentSource::unknown);
  EXPECT_EQ(plain.lastEventAt, std::nullopt);
  EXPECT_EQ(platform::secondsSince2001(plain.startedAt), 60);

  const struct {
    Json patch;
    AgentSource agent;
  } agents[] = {
      {{{"assistantSource", "claude-code"}}, AgentSource::claudeCode},
      {{{"agentSource", "cursor"}, {"assistantSource", "codex"}}, AgentSource::cursor},
      {{{"agentSource", "somethingElse"}}, AgentSource::unknown},
  };
  for (const auto& c : agents)
    EXPECT_EQ(AgentSession::fromJson(with(minimal(), c.patch)).agentSource, c.agent) << c.patch;

  for (const char* status : {"ended", "", "ACTIVE", "paused"})
    EXPECT_EQ(AgentSession::fromJson(with(minimal(), {{"status", status}})).status, AgentSession::Status::ended)
        << status;
  EXPECT_EQ(AgentSession::fromJson(with(minimal(), {{"activeSubagentCount", -4}})).activeSubagentCount, 0);
}

TEST(AgentSession, RefusesMissingRequiredKeysWrongTypesAndUnknownPhases) {
  Json missingId = minimal();
  missingId.erase("id");
  Json missingStart = minimal();
  missingStart.erase("startedAt");
  for (const Json& bad : {missingId, missingStart, with(minimal(), {{"phase", "waiting"}}),
                          with(minimal(), {{"eventCount", "2"}}), with(minimal(), {{"startedAt", "2025-01-01"}}),
                          with(minimal(), {{"terminalPid", 1.5}}), Json::array()})
    EXPECT_THROW(AgentSession::fromJson(bad), platform::DecodingError) << bad;
}

}  // namespace
}  // namespace tovix::agents
