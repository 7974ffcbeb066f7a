#include "agents/sessions/sessions_file.h"

#include <gtest/gtest.h>

#include "account/testing/storage_fixture.h"
#include "platform/json_dates.h"

namespace tovix::agents {
namespace {

using account::testing::readText;
using account::testing::writeText;

class SessionsFileTest : public account::testing::StorageFixture, public ::testing::Test {
 protected:
  std::filesystem::path file() const { return root() / SessionsFile::kFileName; }
  SessionsFile sessionsFile{storage};
};

AgentSession session(std::string id, AgentSession::Phase phase = AgentSession::Phase::idle) {
  return {.id = std::move(id), .phase = phase, .startedAt = platform::dateFromSecondsSince2001(60)};
}

TEST_F(SessionsFileTest, SavesAndLoadsForTheSignedInUser) {
  EXPECT_TRUE(sessionsFile.load().empty());
  sessionsFile.save({session("b"), session("a")});
  const auto loaded = sessionsFile.load();
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0].id, "b");
  EXPECT_EQ(nlohmann::json::parse(readText(file()))[0]["startedAt"], 60);

  signIn("user-1");
  EXPECT_EQ(sessionsFile.load().size(), 2u) << "the root copy moved into the account's folder";
  EXPECT_TRUE(sessionsFile.load("").empty());
  sessionsFile.save({session("c")});
  EXPECT_EQ(sessionsFile.load("user-1").size(), 1u);
  EXPECT_TRUE(sessionsFile.load("").empty());
}

TEST_F(SessionsFileTest, OneBadRecordCostsOnlyItselfAndTheFileIsKeptAside) {
  writeText(file(), R"([{"id":"a","status":"active","eventCount":1,"startedAt":0},
                        {"id":"bad","status":"active","eventCount":1,"startedAt":0,"phase":"dreaming"},
                        {"id":"c","status":"ended","eventCount":3,"startedAt":0}])");
  const auto loaded = sessionsFile.load();
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0].id, "a");
  EXPECT_EQ(loaded[1].id, "c");
  EXPECT_EQ(filesStartingWith(root(), "sessions.json.corrupt-").size(), 1u);
}

TEST_F(SessionsFileTest, AnUnreadableFileIsMovedAsideBeforeTheFirstWrite) {
  writeText(file(), "[{\"id\":");
  EXPECT_TRUE(sessionsFile.load().empty());
  sessionsFile.save({session("new")});
  const auto copies = filesStartingWith(root(), "sessions.json.corrupt-");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(readText(copies[0]), "[{\"id\":");
  EXPECT_EQ(sessionsFile.load().size(), 1u);
}

TEST(LoadedSessionsCleanup, DropsDoctorTestsAndSettlesBusySessions) {
  auto running = session("run", AgentSession::Phase::running);
  running.activeSubagentCount = 3;
  auto compacting = session("compact", AgentSession::Phase::compacting);
  compacting.activeSubagentCount = 2;
  std::vector<AgentSession> sessions{session("doctor-test-1"), running, compacting, session("my-doctor-test-2")};

  const auto cleanup = normalizeLoadedSessions(sessions);
  EXPECT_TRUE(cleanup.changed);
  EXPECT_EQ(cleanup.wereRunningIds, std::vector<std::string>{"run"});
  ASSERT_EQ(sessions.size(), 3u);
  EXPECT_EQ(sessions[0].id, "run");
  EXPECT_EQ(sessions[0].phase, AgentSession::Phase::idle);
  EXPECT_EQ(sessions[0].activeSubagentCount, 0);
  EXPECT_EQ(sessions[0].status, AgentSession::Status::active);
  EXPECT_EQ(sessions[1].phase, AgentSession::Phase::idle);
  EXPECT_EQ(sessions[1].activeSubagentCount, 2);
  EXPECT_EQ(sessions[2].id, "my-doctor-test-2");

  std::vector<AgentSession> settled{session("a"), session("b")};
  EXPECT_FALSE(normalizeLoadedSessions(settled).changed);
  EXPECT_EQ(settled.size(), 2u);
}

}  // namespace
}  // namespace tovix::agents
