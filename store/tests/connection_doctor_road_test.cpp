#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "store/tests/app_road_fixture.h"
#include "doctor/connection_doctor.h"
#include "doctor/testing/doctor_fakes.h"
#include "platform/curl_http_client.h"

namespace tovix::store {
namespace {

using CheckStatus = agents::HookCheck::Status;

// Counts the hook programs and HTTP requests under way, so that the test moves
// the loop's time on only while the doctor waits for time itself.
struct InFlight {
  std::atomic<int> count{0};
  template <class Fn>
  auto during(Fn fn) {
    ++count;
    struct Done {
      std::atomic<int>& count;
      ~Done() { --count; }
    } done{count};
    return fn();
  }
};

class CountedProcessRunner final : public platform::ProcessRunner {
 public:
  explicit CountedProcessRunner(InFlight& inFlight) : inFlight_(inFlight) {}
  platform::ProcessResult run(const platform::ProcessRequest& request) const override {
    return inFlight_.during([&] { return platform::ProcessRunner::run(request); });
  }

 private:
  InFlight& inFlight_;
};

class CountedHttpClient final : public platform::HttpClient {
 public:
  explicit CountedHttpClient(InFlight& inFlight) : inFlight_(inFlight) {}
  platform::HttpClientResponse perform(const platform::HttpClientRequest& request) override {
    return inFlight_.during([&] { return curl_.perform(request); });
  }

 private:
  InFlight& inFlight_;
  platform::CurlHttpClient curl_;
};

// The doctor over a running program in a temporary home, once its launch
// re-sync installed the hook program and Claude Code's hook entries, with the
// program's installers and the real HTTP client and process runner.
class ConnectionDoctorRoadTest : public AppRoadFixture {
 protected:
  ConnectionDoctorRoadTest() {
    EXPECT_TRUE(pumpUntil([&] { return claudeHooksInstalled(); }));
  }

  bool claudeHooksInstalled() {
    auto& hooks = runtime->hookInstallers().hooks();
    return hooks.isRegistered(hooks.claude());
  }

  // Claude Code, whose connector the running agent app keeps active, and Grok
  // Build, which has no connector.
  doctor::ConnectionDoctor makeDoctor() {
    return doctor::ConnectionDoctor({.main = loop,
                                     .background = standIns.background,
                                     .clock = loop.clock(),
                                     .paths = paths,
                                     .appDefaults = runtime->appDefaults(),
                                     .server = server,
                                     .hookDiagnostics = runtime->hookDiagnostics(),
                                     .http = curl,
                                     .processes = processes,
                                     .installers = runtime->doctorInstallers(),
                                     .notices = {},
                                     .isAppPaused =
                                         [](const std::string& appId) {
                                           return appId != "claude-code" && appId != "grok-build";
                                         },
                                     .runningProcessNames = [] { return std::set<std::string>{}; }});
  }

  void run(platform::Task<void> task) {
    bool done = false;
    platform::spawn(loop, std::move(task), [&](platform::Outcome<void>) { done = true; });
    // Time stands still while the server binds on its I/O threads, as a
    // restarted server takes real time to come up, and while a hook program
    // or a request runs.
    ASSERT_TRUE(doctor::testing::driveUntil(loop, [&] { return done; }, [&] {
      return inFlight.count == 0 &&
             runtime->server().lifecycleState() != server::LocalServer::LifecycleState::starting;
    }));
  }

  static const agents::HookCheck& row(const doctor::ConnectionDoctor& doctor, const std::string& id) {
    for (const auto& check : doctor.checks())
      if (check.id == id) return check;
    static const agents::HookCheck missing{.id = "missing"};
    return missing;
  }

  InFlight inFlight;
  CountedHttpClient curl{inFlight};
  CountedProcessRunner processes{inFlight};
  doctor::LocalServerDoctorLink server{runtime->server()};
};

TEST_F(ConnectionDoctorRoadTest, ReportsTheRunningProgramAndRepairsAStoppedServer) {
  auto doctor = makeDoctor();
  const auto portText = std::to_string(port);
  run(doctor.runDiagnostics());
  EXPECT_EQ(row(doctor, "server_running").message, "Ready for your agents (port " + portText + ")");
  EXPECT_EQ(row(doctor, "port_match").message, "Agents and Tovix agree on port " + portText);
  EXPECT_EQ(row(doctor, "health_check").message, "Answers on port " + portText);
  for (const char* agent : {"claude-code", "grok-build"})
    EXPECT_EQ(row(doctor, std::string("hook_delivery_") + agent).message, "A test message reached Tovix") << agent;
  // The doctor's own ping is not the agent's activity.
  EXPECT_EQ(row(doctor, "real_hook_activity_claude-code").status, CheckStatus::warning);

  runtime->server().stop();
  run(doctor.runDiagnostics());
  EXPECT_EQ(row(doctor, "server_running").status, CheckStatus::error);
  EXPECT_EQ(row(doctor, "port_match").status, CheckStatus::error) << row(doctor, "port_match").message;
  EXPECT_EQ(row(doctor, "health_check").message, "No answer on port " + portText);
  EXPECT_EQ(row(doctor, "hook_delivery_claude-code").message,
            "Tovix is not listening, so this was not tested. Repair fixes it.");

  run(doctor.repairAll());
  EXPECT_EQ(doctor.repairError(), std::nullopt);
  EXPECT_EQ(runtime->server().lifecycleState(), server::LocalServer::LifecycleState::running);
  for (const auto* id : {"server_running", "port_match", "health_check"})
    EXPECT_EQ(row(doctor, id).status, CheckStatus::ok) << id << ": " << row(doctor, id).message;
  EXPECT_EQ(row(doctor, "hook_delivery_claude-code").status, CheckStatus::ok);

  // With its connector stopped, an agent's test message finds no taker.
  runtime->connectors().stopAll();
  run(doctor.runDiagnostics());
  const auto& unclaimed = row(doctor, "hook_delivery_grok-build");
  EXPECT_EQ(unclaimed.status, CheckStatus::warning);
  EXPECT_EQ(unclaimed.message, "A test message reached Tovix, but nothing picked it up");
}

TEST_F(ConnectionDoctorRoadTest, RuntimeMakesItsDoctorsOverTheRunningServer) {
  const auto made = runtime->newConnectionDoctor();
  EXPECT_NE(made, runtime->newConnectionDoctor()) << "each look has a doctor of its own";
  auto& doctor = *made;
  run(doctor.runDiagnostics());
  EXPECT_EQ(row(doctor, "server_running").status, CheckStatus::ok);
  EXPECT_EQ(row(doctor, "last_event").message, "No notice shown yet");
  EXPECT_EQ(doctor.checks().front().id, "binary_installed");
}

TEST_F(ConnectionDoctorRoadTest, InstallationRowsFollowTheHookEntriesAndRepairPutsThemBack) {
  auto doctor = makeDoctor();
  run(doctor.runDiagnostics());
  for (const auto* id : {"binary_installed", "binary_current", "hooks_registered_claude-code"})
    EXPECT_EQ(row(doctor, id).status, CheckStatus::ok) << id << ": " << row(doctor, id).message;
  EXPECT_EQ(row(doctor, "hooks_registered_grok-build").message, "Not fully connected. Repair connects it.")
      << "Grok Build's hooks are not put in at launch";

  auto& hooks = runtime->hookInstallers().hooks();
  hooks.removeHooks(hooks.claude());
  std::filesystem::remove(paths.tovixHome() / "hooks" / "hook-sender");
  run(doctor.runDiagnostics());
  for (const auto* id : {"binary_installed", "hooks_registered_claude-code"}) {
    EXPECT_EQ(row(doctor, id).status, CheckStatus::error) << id;
    EXPECT_TRUE(row(doctor, id).canAutoFix) << id;
  }

  run(doctor.repairAll());
  EXPECT_EQ(doctor.repairError(), std::nullopt);
  EXPECT_TRUE(claudeHooksInstalled());
  for (const auto* id : {"binary_installed", "binary_current", "hooks_registered_claude-code",
                         "hooks_registered_grok-build", "hook_delivery_claude-code"})
    EXPECT_EQ(row(doctor, id).status, CheckStatus::ok) << id << ": " << row(doctor, id).message;
}

TEST_F(ConnectionDoctorRoadTest, AnExtraClaudeAccountAddedWhileRunningIsCheckedAndRepaired) {
  const auto folder = home.path() / "claude-work";
  std::filesystem::create_directories(folder);
  const auto account = runtime->claudeAccounts().addAccount(folder.string());
  loop.runPending();
  const std::string id = "hooks_registered_claude-code_" + account.id;

  auto doctor = makeDoctor();
  run(doctor.runDiagnostics());
  EXPECT_EQ(row(doctor, id).status, CheckStatus::error) << row(doctor, id).message;
  EXPECT_EQ(row(doctor, id).name, "Claude Code connection (claude-work)");
  run(doctor.repairAll());
  EXPECT_EQ(row(doctor, id).status, CheckStatus::ok) << row(doctor, id).message;
}

}  // namespace
}  // namespace tovix::store
