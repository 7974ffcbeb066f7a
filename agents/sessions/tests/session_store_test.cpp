#include "agents/sessions/session_store.h"

#include <gtest/gtest.h>

#include <map>

#include "account/testing/storage_fixture.h"
#include "platform/json_dates.h"
#include "platform/manual_loop.h"

namespace tovix::agents {
namespace {

using account::testing::readText;
using account::testing::writeText;
using Kind = AgentSessionEvent::Kind;
using Phase = AgentSession::Phase;
using Status = AgentSession::Status;
using Detail = AgentSessionActivity::Detail;

AgentSessionEvent event(std::string sessionId, Kind kind, AgentSessionEvent fields = {}) {
  fields.sessionId = std::move(sessionId);
  fields.kind = std::move(kind);
  if (fields.source == AgentSource::unknown) fields.source = AgentSource::claudeCode;
  if (fields.occurredAt == 0) fields.occurredAt = 1'000;
  return fields;
}

class SessionStoreTest : public account::testing::StorageFixture, public ::testing::Test {
 protected:
  std::filesystem::path file() const { return root() / SessionsFile::kFileName; }

  SessionStore& store() {
    if (!store_) {
      store_ = std::make_unique<SessionStore>(sessionsFile, [this](std::int32_t pid) -> std::optional<std::string> {
        lookedUp.push_back(pid);
        const auto found = bundleIds.find(pid);
        return found == bundleIds.end() ? std::nullopt : std::optional(found->second);
      });
      store_->onPhasesChanged = [this] { ++notifications; };
    }
    return *store_;
  }
  const AgentSession& only() {
    EXPECT_EQ(store().sessions().size(), 1u);
    return store().sessions().front();
  }
  std::vector<AgentSession> onDisk() { return SessionsFile(storage).load(); }

  SessionsFile sessionsFile{storage};
  std::map<std::int32_t, std::string> bundleIds{{41, "org.example.Terminal"}};
  std::vector<std::int32_t> lookedUp;
  int notifications = 0;
  std::unique_ptr<SessionStore> store_;
};

TEST_F(SessionStoreTest, OnlyOpeningEventsCreateASession) {
  for (const Kind& kind : {Kind::idle(), Kind::ended(), Kind::subagentStopped("a")})
    store().recordSessionEvent(event("s", kind));
  EXPECT_TRUE(store().sessions().empty());
  EXPECT_FALSE(std::filesystem::exists(file()));
  EXPECT_EQ(notifications, 0);

  const struct {
    const char* id;
    Kind kind;
    Phase phase;
  } cases[] = {{"a", Kind::started(), Phase::idle},
               {"b", Kind::running(), Phase::running},
               {"c", Kind::compacting(), Phase::compacting},
               {"d", Kind::subagentStarted("x"), Phase::running}};
  for (const auto& c : cases) {
    store().recordSessionEvent(event(c.id, c.kind,
                                     {.projectName = "app",
                                      .toolName = "Bash",
                                      .toolDetail = "ls",
                                      .terminalPid = 41,
                                      .occurredAt = 500,
                                      .activityDetail = Detail::thinking}));
    const AgentSession& created = store().sessions().front();
    EXPECT_EQ(created.id, c.id);
    EXPECT_EQ(created.phase, c.phase) << c.id;
    EXPECT_EQ(created.status, Status::active);
    EXPECT_EQ(created.eventCount, 1);
    EXPECT_EQ(created.activeSubagentCount, 0);
    EXPECT_EQ(created.lastToolName, std::nullopt);
    EXPECT_EQ(created.startedAt, 500);
    EXPECT_EQ(created.lastEventAt, 500);
    EXPECT_EQ(created.terminalBundleId, "org.example.Terminal");
    EXPECT_EQ(created.activityDetail, Detail::thinking);
  }
  EXPECT_EQ(notifications, 4);
  ASSERT_EQ(onDisk().size(), 4u);
  EXPECT_EQ(onDisk().front().id, "d");
  // The subagent of a creating event is not counted, so a later stop of it finds no set.
  store().recordSessionEvent(event("d", Kind::subagentStopped("x")));
  EXPECT_EQ(store().sessions().front().phase, Phase::idle);
}

TEST_F(SessionStoreTest, LaterEventsUpdateToolSourceTerminalAndTranscript) {
  store().recordSessionEvent(event("s", Kind::started(), {.transcriptPath = "/first", .occurredAt = 100}));
  store().recordSessionEvent(event(
      "s", Kind::running(),
      {.source = AgentSource::codex, .toolName = "Bash", .toolDetail = "npm test", .terminalPid = 41, .shellPid = 7,
       .transcriptPath = "/second", .occurredAt = 90}));
  const AgentSession& s = only();
  EXPECT_EQ(s.eventCount, 2);
  EXPECT_EQ(s.lastEventAt, 90) << "a late event moves it backwards";
  EXPECT_EQ(s.startedAt, 100);
  EXPECT_EQ(s.agentSource, AgentSource::codex);
  EXPECT_EQ(s.lastToolName, "Bash");
  EXPECT_EQ(s.lastToolDetail, "npm test");
  EXPECT_EQ(s.transcriptPath, "/first");
  EXPECT_EQ(s.terminalBundleId, "org.example.Terminal");
  EXPECT_EQ(s.shellPid, 7);

  AgentSessionEvent unknownSource = event("s", Kind::idle(), {.toolName = "Read", .terminalPid = 42});
  unknownSource.source = AgentSource::unknown;
  store().recordSessionEvent(unknownSource);
  EXPECT_EQ(only().agentSource, AgentSource::codex);
  EXPECT_EQ(only().lastToolName, "Read");
  EXPECT_EQ(only().lastToolDetail, std::nullopt);
  EXPECT_EQ(only().terminalPid, 42);
  EXPECT_EQ(only().terminalBundleId, std::nullopt);

  store().recordSessionEvent(event("s", Kind::idle()));
  EXPECT_EQ(only().lastToolName, "Read") << "an event without a tool leaves the last one";
  store().recordSessionEvent(event("s", Kind::idle(), {.terminalPid = std::int64_t{1} << 40}));
  store().recordSessionEvent(event("s", Kind::idle(), {.terminalPid = -1}));
  EXPECT_EQ(lookedUp, (std::vector<std::int32_t>{41, 42})) << "impossible process ids are never looked up";
  EXPECT_EQ(onDisk().front().eventCount, 6);
}

TEST_F(SessionStoreTest, CountsSubagentsByIdAndWithoutOne) {
  store().recordSessionEvent(event("s", Kind::started()));
  const struct {
    Kind kind;
    std::int64_t count;
    Phase phase;
  } steps[] = {
      {Kind::subagentStarted("a"), 1, Phase::running}, {Kind::subagentStarted("a"), 1, Phase::running},
      {Kind::subagentStarted("b"), 2, Phase::running}, {Kind::subagentStopped("a"), 1, Phase::running},
      {Kind::subagentStopped("zz"), 1, Phase::running}, {Kind::subagentStopped("b"), 0, Phase::idle},
      {Kind::subagentStarted(std::nullopt), 1, Phase::running}, {Kind::idle(), 1, Phase::idle},
      {Kind::subagentStopped(std::nullopt), 0, Phase::idle}, {Kind::subagentStopped(std::nullopt), 0, Phase::idle},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    store().recordSessionEvent(event("s", steps[i].kind));
    EXPECT_EQ(only().activeSubagentCount, steps[i].count) << "step " << i;
    EXPECT_EQ(only().phase, steps[i].phase) << "step " << i;
  }
}

TEST_F(SessionStoreTest, AnEndedSessionRecordsQuietlyUntilWorkReopensIt) {
  store().recordSessionEvent(event("s", Kind::running()));
  store().recordSessionEvent(event("s", Kind::subagentStarted("a")));
  store().recordSessionEvent(event("s", Kind::ended(), {.activityDetail = Detail::reading}));
  EXPECT_EQ(only().status, Status::ended);
  EXPECT_EQ(only().phase, Phase::idle);
  EXPECT_EQ(only().activeSubagentCount, 0);
  const int before = notifications;

  store().recordSessionEvent(event("s", Kind::idle(), {.toolName = "Read", .activityDetail = Detail::thinking}));
  EXPECT_EQ(notifications, before);
  EXPECT_EQ(only().status, Status::ended);
  EXPECT_EQ(only().activityDetail, Detail::reading);
  EXPECT_EQ(onDisk().front().lastToolName, "Read");
  EXPECT_EQ(onDisk().front().eventCount, 4);

  store().recordSessionEvent(event("s", Kind::compacting()));
  EXPECT_EQ(only().status, Status::active);
  EXPECT_EQ(only().phase, Phase::compacting);
  EXPECT_EQ(notifications, before + 1);
  // The ended event dropped the subagent set.
  store().recordSessionEvent(event("s", Kind::subagentStopped("a")));
  EXPECT_EQ(only().activeSubagentCount, 0);
}

TEST_F(SessionStoreTest, ActivityListsAnAgentsActiveSessionsSortedById) {
  store().recordSessionEvent(event("c", Kind::running(), {.activityDetail = Detail::reading}));
  store().recordSessionEvent(event("a", Kind::started(), {.activityDetail = Detail::thinking}));
  store().recordSessionEvent(event("b", Kind::compacting()));
  store().recordSessionEvent(event("x", Kind::running(), {.source = AgentSource::codex}));
  store().recordSessionEvent(event("d", Kind::running()));
  store().endSessions({"d"});
  EXPECT_EQ(store().activity(AgentSource::claudeCode),
            (std::vector<AgentSessionActivity>{{"a", AgentSessionActivity::Phase::idle, Detail::other},
                                               {"b", AgentSessionActivity::Phase::compacting, Detail::other},
                                               {"c", AgentSessionActivity::Phase::running, Detail::reading}}));
  EXPECT_EQ(store().activeSessions().size(), 4u);
  EXPECT_EQ(store().activeSessions().front().id, "x");
}

TEST_F(SessionStoreTest, EndSessionsEndsOnlyActiveOnes) {
  store().recordSessionEvent(event("a", Kind::subagentStarted(std::nullopt)));
  store().recordSessionEvent(event("a", Kind::subagentStarted(std::nullopt)));
  store().recordSessionEvent(event("b", Kind::started()));
  store().recordSessionEvent(event("b", Kind::ended()));
  const int before = notifications;
  EXPECT_FALSE(store().endSessions({}));
  EXPECT_FALSE(store().endSessions({"b", "nope"}));
  EXPECT_EQ(notifications, before);

  EXPECT_TRUE(store().endSessions({"a", "b"}));
  EXPECT_EQ(notifications, before + 1);
  const AgentSession& a = store().sessions()[1];
  EXPECT_EQ(a.status, Status::ended);
  EXPECT_EQ(a.phase, Phase::idle);
  EXPECT_EQ(a.activeSubagentCount, 0);
  EXPECT_EQ(a.eventCount, 2);
  EXPECT_EQ(onDisk()[1].status, Status::ended);
}

TEST_F(SessionStoreTest, NotifiesTheSlotFirstThenASnapshotOfObservers) {
  std::vector<std::string> calls;
  store().onPhasesChanged = [&] { calls.push_back("slot"); };
  platform::Uuid late;
  const auto removed = store().observePhases([&] { calls.push_back("removed"); });
  store().observePhases([&] {
    calls.push_back("observer");
    if (late == platform::Uuid()) late = store().observePhases([&] { calls.push_back("late"); });
  });
  store().removePhaseObserver(removed);
  store().removePhaseObserver(platform::Uuid::random());
  EXPECT_TRUE(calls.empty()) << "registering does not call";

  store().recordSessionEvent(event("s", Kind::started()));
  EXPECT_EQ(calls, (std::vector<std::string>{"slot", "observer"}));
  calls.clear();
  store().recordSessionEvent(event("s", Kind::idle(), {.toolName = "Read"}));
  EXPECT_EQ(calls.front(), "slot");
  EXPECT_EQ(calls.size(), 3u) << "the late observer joins the next notification";
}

TEST_F(SessionStoreTest, LoadingSettlesBusySessionsAndRewritesOnlyWhenNeeded) {
  const std::string settled = R"([ {"id":"a","status":"active","phase":"idle","eventCount":1,"startedAt":0} ])";
  writeText(file(), settled);
  EXPECT_EQ(only().status, Status::active);
  EXPECT_EQ(readText(file()), settled);
  store_.reset();

  writeText(file(), R"([{"id":"doctor-test-1","status":"active","eventCount":1,"startedAt":0},
      {"id":"r","status":"active","phase":"running","activeSubagentCount":3,"eventCount":1,"startedAt":0}])");
  EXPECT_EQ(only().phase, Phase::idle);
  EXPECT_EQ(only().activeSubagentCount, 0);
  EXPECT_EQ(notifications, 0);
  const auto disk = onDisk();
  ASSERT_EQ(disk.size(), 1u);
  EXPECT_EQ(disk[0].id, "r");
  EXPECT_EQ(disk[0].phase, Phase::idle);
}

TEST_F(SessionStoreTest, ClearsInMemoryAndReloadsAUsersFile) {
  signIn("user-1");
  store().recordSessionEvent(event("mine", Kind::started()));
  const int before = notifications;
  store().clearInMemorySessions();
  store().clearInMemorySessions();
  EXPECT_TRUE(store().sessions().empty());
  EXPECT_EQ(notifications, before + 1);
  EXPECT_EQ(SessionsFile(storage).load("user-1").size(), 1u) << "the file keeps them";

  int changes = 0;
  const platform::ScopedConnection connection = store().sessionsChanged().connect([&] { ++changes; });
  store().reloadFromStorage("user-1");
  EXPECT_EQ(only().id, "mine");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(notifications, before + 2);
}

TEST_F(SessionStoreTest, OnALoopABurstOfChangesIsWrittenOnceToTheFileOfTheUserItBelongsTo) {
  platform::ManualLoop loop;
  signIn("user-1");
  auto deferred = std::make_unique<SessionStore>(sessionsFile, nullptr, &loop);
  int changes = 0;
  const platform::ScopedConnection connection = deferred->sessionsChanged().connect([&] { ++changes; });
  deferred->recordSessionEvent(event("a", Kind::started()));
  deferred->recordSessionEvent(event("a", Kind::running()));
  EXPECT_EQ(changes, 2) << "observers hear every change at once";
  EXPECT_TRUE(SessionsFile(storage).load("user-1").empty());
  loop.advance(SessionStore::kSaveDelay);
  auto disk = SessionsFile(storage).load("user-1");
  ASSERT_EQ(disk.size(), 1u);
  EXPECT_EQ(disk[0].phase, Phase::running) << "the last state of the burst";

  // A change of user writes what is waiting into the folder of the user it
  // belongs to, before the next user's sessions come in.
  deferred->recordSessionEvent(event("b", Kind::started()));
  signIn("user-2");
  deferred->reloadFromStorage("user-2");
  EXPECT_EQ(SessionsFile(storage).load("user-1").size(), 2u);
  EXPECT_TRUE(SessionsFile(storage).load("user-2").empty());

  deferred->recordSessionEvent(event("c", Kind::started()));
  deferred->flushSave();
  EXPECT_EQ(SessionsFile(storage).load("user-2").size(), 1u);
  deferred->recordSessionEvent(event("c", Kind::idle()));
  deferred.reset();
  EXPECT_EQ(SessionsFile(storage).load("user-2")[0].eventCount, 2) << "nothing is lost with the store";
}

}  // namespace
}  // namespace tovix::agents
