#include "store/sessions_snapshot.h"

#include <gtest/gtest.h>

namespace tovix::store {
namespace {

using agents::AgentSession;

TEST(SessionsSnapshot, ReportsEverySessionInStoreOrderAgedAgainstOneMoment) {
  AgentSession running{.id = "a", .projectName = "shop", .agentSource = agents::AgentSource::claudeCode};
  running.phase = AgentSession::Phase::running;
  running.lastEventAt = 1000;
  running.activeSubagentCount = 2;
  AgentSession ended{.id = "b", .agentSource = agents::AgentSource::cursor, .status = AgentSession::Status::ended};

  const auto snapshot = buildSessionsSnapshot({running, ended}, nullptr, 1012.5);
  ASSERT_EQ(snapshot.sessions.size(), 2u);
  const auto& first = snapshot.sessions[0];
  EXPECT_EQ(first.sessionId, "a");
  EXPECT_EQ(first.source, "claudeCode");
  EXPECT_EQ(first.phase, "running");
  EXPECT_EQ(first.status, "active");
  EXPECT_EQ(first.projectName, "shop");
  EXPECT_EQ(first.activeSubagentCount, 2);
  EXPECT_EQ(first.lastEventAgeSeconds, 12.5);
  const auto& second = snapshot.sessions[1];
  EXPECT_EQ(second.source, "cursor");
  EXPECT_EQ(second.status, "ended");
  EXPECT_FALSE(second.projectName);
  EXPECT_FALSE(second.lastEventAgeSeconds) << "a session without a last event has no age";
  EXPECT_EQ(second.sessionTokens, 0) << "no ledger, no tokens";
  EXPECT_EQ(snapshot.lifetimeTokens, 0);
}

}  // namespace
}  // namespace tovix::store
