#include "agents/sessions/agent_session_reconciler.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "account/testing/storage_fixture.h"
#include "agents/sessions/agent_process_detector.h"
#include "platform/manual_loop.h"
#include "platform/testing/temp_folder.h"

namespace tovix::agents {
namespace {

using Kind = AgentSessionEvent::Kind;
using Status = AgentSession::Status;

constexpr double kMinute = 60;
constexpr double kHour = 3600;

class AgentSessionReconcilerTest : public account::testing::StorageFixture, public ::testing::Test {
 protected:
  // A session of `source` whose last event was `age` seconds ago.
  void record(const std::string& id, AgentSource source, double age, Kind last = Kind::idle(),
              std::optional<std::string> transcript = std::nullopt) {
    const auto at = main.clock().now() - age;
    store.recordSessionEvent({.sessionId = id, .kind = Kind::started(), .source = source, .occurredAt = at});
    store.recordSessionEvent(
        {.sessionId = id, .kind = last, .source = source, .transcriptPath = transcript, .occurredAt = at});
  }

  Status status(const std::string& id) {
    for (const auto& session : store.sessions()) {
      if (session.id == id) return session.status;
    }
    ADD_FAILURE() << "no session " << id;
    return Status::ended;
  }

  // One pass: the check on the background queue, then its result on the main loop.
  void pass() {
    reconciler->reconcileIfNeeded();
    background.runPending();
    main.runPending();
  }

  SessionsFile sessionsFile{storage};
  SessionStore store{sessionsFile, [](std::int32_t) { return std::nullopt; }};
  platform::ManualLoop main;
  platform::ManualLoop background;
  std::optional<std::set<std::string>> processNames = std::set<std::string>{"claude", "codex", "cursor"};
  int checks = 0;
  std::map<std::string, platform::Date> modified;
  int changes = 0;
  std::shared_ptr<AgentSessionReconciler> reconciler = AgentSessionReconciler::create(
      store, AgentSessionReconciliationPolicy::defaults(),
      {.main = main,
       .background = background,
       .clock = main.clock(),
       .processNames =
           [this] {
             ++checks;
             return processNames;
           },
       .modificationDate = [this](const std::string& path) -> std::optional<platform::Date> {
         const auto found = modified.find(path);
         return found == modified.end() ? std::nullopt : std::optional(found->second);
       }},
      [this] { ++changes; });
};

TEST_F(AgentSessionReconcilerTest, WithoutActiveSessionsNothingIsChecked) {
  pass();
  record("s", AgentSource::kimiCode, 0, Kind::ended());
  pass();
  EXPECT_EQ(checks, 0);
  EXPECT_EQ(changes, 0);
}

TEST_F(AgentSessionReconcilerTest, SessionsEndWhenTheirAgentIsGoneOrTheyAreStale) {
  const auto now = main.clock().now();
  modified = {{"/t/fresh.jsonl", now - kMinute}, {"/t/old.jsonl", now - 10 * kMinute}, {"/t/hour.jsonl", now - kHour}};
  struct Case {
    const char* id;
    AgentSource source;
    double age;
    Kind last;
    std::optional<std::string> transcript;
    Status expected;
  };
  const std::vector<Case> cases = {
      {"claude stale, transcript written a minute ago", AgentSource::claudeCode, 2 * kHour, Kind::idle(),
       "/t/fresh.jsonl", Status::active},
      {"claude stale, transcript written 10 minutes ago", AgentSource::claudeCode, 2 * kHour, Kind::idle(),
       "/t/old.jsonl", Status::ended},
      {"claude stale, no transcript", AgentSource::claudeCode, 2 * kHour, Kind::idle(), std::nullopt, Status::ended},
      {"claude stale, transcript date unreadable", AgentSource::claudeCode, 2 * kHour, Kind::idle(),
       "/t/missing.jsonl", Status::ended},
      {"codex at 59 minutes", AgentSource::codex, 59 * kMinute, Kind::idle(), "/t/hour.jsonl", Status::active},
      {"codex at 61 minutes", AgentSource::codex, 61 * kMinute, Kind::idle(), "/t/hour.jsonl", Status::ended},
      {"cursor running, silent 31 s", AgentSource::cursor, 31, Kind::running(), std::nullopt, Status::ended},
      {"cursor running, silent 30 s", AgentSource::cursor, 30, Kind::running(), std::nullopt, Status::active},
      {"cursor idle, silent 31 s", AgentSource::cursor, 31, Kind::idle(), std::nullopt, Status::active},
      {"cursor idle, silent an hour and a second", AgentSource::cursor, kHour + 1, Kind::idle(), std::nullopt,
       Status::ended},
      {"kimi without a process", AgentSource::kimiCode, 1, Kind::running(), std::nullopt, Status::ended},
      {"unknown agent", AgentSource::unknown, 1, Kind::running(), std::nullopt, Status::ended},
  };
  for (const auto& c : cases) record(c.id, c.source, c.age, c.last, c.transcript);

  pass();
  for (const auto& c : cases) EXPECT_EQ(status(c.id), c.expected) << c.id;
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(changes, 1);

  pass();
  EXPECT_EQ(changes, 1) << "a pass that ends nothing reports no change";
}

TEST_F(AgentSessionReconcilerTest, OnlyADefiniteAnswerEndsSessions) {
  const platform::testing::TempFolder proc;
  const AgentProcessDetector detector(proc / "proc");
  record("cursor", AgentSource::cursor, 1);
  record("kimi", AgentSource::kimiCode, 1);

  processNames = detector.runningProcessNames();
  pass();
  EXPECT_EQ(status("cursor"), Status::active);
  EXPECT_EQ(status("kimi"), Status::active);
  EXPECT_EQ(changes, 0);

  std::filesystem::create_directories(proc / "proc" / "7");
  std::filesystem::create_symlink("/opt/cursor/Cursor", proc / "proc" / "7" / "exe");
  processNames = detector.runningProcessNames();
  pass();
  EXPECT_EQ(status("cursor"), Status::active);
  EXPECT_EQ(status("kimi"), Status::ended);
}

TEST_F(AgentSessionReconcilerTest, PassesRunAtStartAndOnEveryTickUntilStopped) {
  record("s", AgentSource::claudeCode, 0);
  reconciler->start(10);
  reconciler->start(10);
  EXPECT_EQ(main.activeTimers(), 1u);
  background.runPending();
  EXPECT_EQ(checks, 2);

  main.advance(10);
  background.runPending();
  EXPECT_EQ(checks, 3);

  reconciler->stop();
  main.advance(30);
  background.runPending();
  EXPECT_EQ(checks, 3);
}

TEST_F(AgentSessionReconcilerTest, AResultArrivingAfterTheReconcilerIsGoneChangesNothing) {
  record("s", AgentSource::kimiCode, 0);
  reconciler->reconcileIfNeeded();
  reconciler.reset();
  background.runPending();
  main.runPending();
  EXPECT_EQ(status("s"), Status::active);
}

TEST(AgentSessionFileDateTest, ModificationDateOfAFile) {
  const platform::testing::TempFolder folder;
  const auto file = folder / "t.jsonl";
  std::ofstream(file) << "x";
  const struct timespec times[2] = {{1'750'000'000, 500'000'000}, {1'750'000'000, 500'000'000}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  EXPECT_EQ(AgentSessionReconciler::fileModificationDate(file.string()), 1'750'000'000.5);
  EXPECT_EQ(AgentSessionReconciler::fileModificationDate((folder / "missing").string()), std::nullopt);
}

}  // namespace
}  // namespace tovix::agents
