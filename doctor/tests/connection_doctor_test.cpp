#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "doctor/connection_doctor.h"
#include "doctor/testing/doctor_test_fixture.h"

namespace tovix::doctor {
namespace {

using Status = agents::HookCheck::Status;
using testing::FakeDoctorServer;

std::vector<std::string> ids(const std::vector<agents::HookCheck>& rows) {
  std::vector<std::string> result;
  for (const auto& row : rows) result.push_back(row.id);
  return result;
}

class ConnectionDoctorTest : public testing::DoctorTestFixture {
 protected:
  ConnectionDoctorTest() {
    installers.hookProgramChecks = [] {
      return std::vector<agents::HookCheck>{{"binary_installed", "Agent link", Status::ok, "Installed", true},
                                             {"binary_current", "Agent link version", Status::ok, "Up to date", true}};
    };
    installers.verify = [](Integration integration) {
      return std::vector<agents::HookCheck>{
          {"installed_" + std::string(rawValue(integration)), "", Status::ok, "", true}};
    };
    installers.grokConnected = [] { return true; };
    notices = {.totalCount = [] { return std::int64_t{3}; },
               .latest = [this] { return LatestNotice{loop.clock().now() - 30, "task_completed"}; }};
  }

  std::vector<std::string> runIds() {
    run(doctor().runDiagnostics());
    return ids(doctor().checks());
  }
};

TEST_F(ConnectionDoctorTest, RunCollectsEveryRowInItsFixedOrder) {
  EXPECT_EQ(runIds(), (std::vector<std::string>{
                          "binary_installed",
                          "binary_current",
                          "installed_claude-code",
                          "installed_codex",
                          "installed_cursor",
                          "installed_kimi-code",
                          "hooks_registered_grok-build",
                          "installed_hermes",
                          "installed_opencode",
                          "server_running",
                          "port_match",
                          "health_check",
                          "claude_process",
                          "hook_delivery_claude-code",
                          "hook_delivery_codex-cli",
                          "hook_delivery_cursor",
                          "hook_delivery_kimi-code",
                          "hook_delivery_grok-build",
                          "real_hook_activity_claude-code",
                          "real_hook_activity_codex-cli",
                          "real_hook_activity_cursor",
                          "real_hook_activity_hermes",
                          "real_hook_activity_opencode",
                          "last_event",
                      }));
  EXPECT_FALSE(doctor().isRunning());
  EXPECT_EQ(http.urls, std::vector<std::string>{"http://localhost:45832/health"});
  const auto& rows = doctor().checks();
  EXPECT_EQ(rows[12].message, "Running: Claude Code");
  EXPECT_EQ(rows.back().message, "task_completed, 30s ago (3 in all)");
  // Without an installed hook program nothing is sent.
  EXPECT_EQ(rows[13].message, "Tovix's agent link cannot run, so this was not tested. Repair fixes it.");
}

TEST_F(ConnectionDoctorTest, PausedAppsAndDisconnectedIntegrationsDropTheirRows) {
  for (auto integration : kAllIntegrations) paused.insert(std::string(rawValue(integration)));
  EXPECT_EQ(runIds(), (std::vector<std::string>{"binary_installed", "binary_current", "server_running", "port_match",
                                                "health_check", "claude_process", "last_event"}));

  paused = {"claude-code", "cursor", "kimi-code", "grok-build", "opencode"};
  defaults->set("integration.codex-cli.hooksDisabled", true);
  const auto rows = (run(doctor().runDiagnostics()), doctor().checks());
  EXPECT_EQ(ids(rows), (std::vector<std::string>{"binary_installed", "binary_current", "disconnected_codex",
                                                 "installed_hermes", "server_running", "port_match", "health_check",
                                                 "claude_process", "real_hook_activity_hermes", "last_event"}));
  EXPECT_EQ(rows[2], (agents::HookCheck{"disconnected_codex", "Codex", Status::warning,
                                        "Disconnected in Connect. Reconnect it there to get reactions.", false}));
}

TEST_F(ConnectionDoctorTest, ANoticeDatabaseKeptInMemoryShowsAsAnErrorBeforeTheLastEvent) {
  for (auto integration : kAllIntegrations) paused.insert(std::string(rawValue(integration)));
  notices.databaseProblem = "could not open /home/u/tovix.db: disk I/O error";
  const auto rows = (run(doctor().runDiagnostics()), doctor().checks());
  EXPECT_EQ(ids(rows), (std::vector<std::string>{"binary_installed", "binary_current", "server_running", "port_match",
                                                 "health_check", "claude_process", "notice_database", "last_event"}));
  EXPECT_EQ(rows[6].status, Status::error);
  EXPECT_EQ(rows[6].message,
            "Requests and notices are kept in memory until Tovix restarts: could not open /home/u/tovix.db: disk I/O "
            "error");
}

TEST_F(ConnectionDoctorTest, ObserversSeeTheListGrowAndASecondRunIsIgnored) {
  for (auto integration : kAllIntegrations) paused.insert(std::string(rawValue(integration)));
  std::vector<std::vector<std::string>> seen;
  auto connection = doctor().changed().connect([&] { seen.push_back(ids(doctor().checks())); });
  bool secondDone = false;
  bool firstDone = false;
  platform::spawn(loop, doctor().runDiagnostics(), [&](platform::Outcome<void>) { firstDone = true; });
  loop.runPending();
  ASSERT_TRUE(doctor().isRunning());
  platform::spawn(loop, doctor().runDiagnostics(), [&](platform::Outcome<void>) { secondDone = true; });
  ASSERT_TRUE(testing::driveUntil(loop, [&] { return firstDone && secondDone; }));
  const auto final = ids(doctor().checks());
  EXPECT_EQ(final.size(), 7u);
  for (const auto& snapshot : seen)
    EXPECT_TRUE(std::equal(snapshot.begin(), snapshot.end(), final.begin(), final.begin() + snapshot.size()));
  EXPECT_EQ(seen.size(), 1 + final.size() + 1);  // cleared, one per row, finished
}

TEST_F(ConnectionDoctorTest, HealthAnswerDecidesTheHealthRow) {
  for (auto integration : kAllIntegrations) paused.insert(std::string(rawValue(integration)));
  http.status = 404;
  run(doctor().runDiagnostics());
  EXPECT_EQ(doctor().checks()[4].message, "Answered with an error");
  http.status = 0;
  run(doctor().runDiagnostics());
  EXPECT_EQ(doctor().checks()[4].message, "No answer on port 45832");
}

class ConnectionDoctorRepairTest : public ConnectionDoctorTest {
 protected:
  ConnectionDoctorRepairTest() {
    installers.ensureHookProgram = [this] {
      steps.push_back("hook program");
      if (failing.contains("hook program")) throw std::runtime_error("not shipped");
    };
    installers.reinstall = [this](Integration integration) {
      steps.push_back(std::string(rawValue(integration)));
      if (failing.contains(std::string(rawValue(integration))))
        throw std::runtime_error(std::string(rawValue(integration)) + " broke");
    };
    installers.claudeExtraConfigFolders = [] {
      return std::vector<std::filesystem::path>{"/a/one", "/a/two", "/a/three"};
    };
    installers.installClaudeAccount = [this](const std::filesystem::path& folder) {
      steps.push_back(folder.string());
      if (failing.contains(folder.string())) throw std::runtime_error("account broke");
    };
    installers.hermesFound = [] { return true; };
    installers.hermesPluginInUse = [this] { return hermesInUse; };
    installers.openCodeFound = [] { return true; };
  }

  std::vector<std::string> steps;
  std::set<std::string> failing;
  bool hermesInUse = true;
};

TEST_F(ConnectionDoctorRepairTest, RunningServerOnlyGetsItsPortFileRewritten) {
  run(doctor().repairAll());
  EXPECT_TRUE(server.restarts.empty());
  EXPECT_EQ(server.portFileWrites, 1);
  EXPECT_FALSE(doctor().isRepairing());
  EXPECT_EQ(doctor().repairError(), std::nullopt);
  EXPECT_EQ(doctor().checks().size(), 24u);
}

TEST_F(ConnectionDoctorRepairTest, FinalRowsComeFromARunAfterTheRepairEvenWhenOneWasUnderWay) {
  std::atomic<int> runs = 0;
  installers.hookProgramChecks = [&runs] {
    ++runs;
    return std::vector<agents::HookCheck>{};
  };
  bool runDone = false;
  bool repairDone = false;
  platform::spawn(loop, doctor().runDiagnostics(), [&](platform::Outcome<void>) { runDone = true; });
  loop.runPending();
  ASSERT_TRUE(doctor().isRunning());
  platform::spawn(loop, doctor().repairAll(), [&](platform::Outcome<void>) { repairDone = true; });
  ASSERT_TRUE(testing::driveUntil(loop, [&] { return runDone && repairDone; }));
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(doctor().isRepairing());
  EXPECT_EQ(doctor().checks().size(), 22u);
}

TEST_F(ConnectionDoctorRepairTest, StoppedServerIsRestartedOnItsPortAndPortFileWrittenOnlyOnceItRuns) {
  server.state = FakeDoctorServer::State::stopped;
  server.stateAfterRestart = FakeDoctorServer::State::retryWaiting;
  run(doctor().repairAll());
  EXPECT_EQ(server.restarts, std::vector<std::uint16_t>{45832});
  EXPECT_EQ(server.portFileWrites, 0);

  server.stateAfterRestart = FakeDoctorServer::State::running;
  const double before = loop.uptime();
  run(doctor().repairAll());
  EXPECT_GE(loop.uptime() - before, ConnectionDoctor::kRestartSettleSeconds);
  EXPECT_EQ(server.portFileWrites, 1);
  EXPECT_EQ(doctor().checks()[9].status, Status::ok);  // server_running after the repair
}

TEST_F(ConnectionDoctorRepairTest, ReinstallsActiveConnectedIntegrationsInOrderAndCollectsFailures) {
  failing = {"hook program", "codex", "grok-build"};
  run(doctor().repairAll());
  EXPECT_EQ(steps, (std::vector<std::string>{"hook program", "claude-code", "/a/one", "/a/two", "/a/three", "codex",
                                             "cursor", "kimi-code", "grok-build", "hermes", "opencode"}));
  EXPECT_EQ(doctor().repairError(), "Agent link: not shipped\nCodex: codex broke\nGrok Build: grok-build broke");
}

TEST_F(ConnectionDoctorRepairTest, SkipsWhatTheUserTurnedOffOrNeverHad) {
  defaults->set("integration.claude-code.hooksDisabled", true);
  defaults->set("openCodePluginExplicitlyDisabled", true);
  paused = {"cursor"};
  hermesInUse = false;
  run(doctor().repairAll());
  EXPECT_EQ(steps, (std::vector<std::string>{"hook program", "codex", "kimi-code", "grok-build"}));
}

TEST_F(ConnectionDoctorRepairTest, ClaudeFailuresGiveOneMessageAndStopTheAccounts) {
  for (auto integration : kAllIntegrations) paused.insert(std::string(rawValue(integration)));
  paused.erase("claude-code");
  failing = {"/a/two"};
  run(doctor().repairAll());
  EXPECT_EQ(steps, (std::vector<std::string>{"hook program", "claude-code", "/a/one", "/a/two"}));
  EXPECT_EQ(doctor().repairError(), "Claude Code: account broke");

  steps.clear();
  failing = {"claude-code"};
  run(doctor().repairAll());
  EXPECT_EQ(steps, (std::vector<std::string>{"hook program", "claude-code"}));
  EXPECT_EQ(doctor().repairError(), "Claude Code: claude-code broke");
}

}  // namespace
}  // namespace tovix::doctor
