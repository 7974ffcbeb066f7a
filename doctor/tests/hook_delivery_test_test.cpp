#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "doctor/hook_delivery_test.h"
#include "doctor/testing/doctor_fakes.h"
#include "platform/paths.h"
#include "platform/testing/temp_folder.h"
#include "platform/thread_pool.h"
#include "server/testing/loop_pump.h"

namespace tovix::doctor {
namespace {

using Status = agents::HookCheck::Status;
using testing::FakeDoctorServer;

const HookAgent kCodexAgent{"codex-cli", "Codex", {"--source", "codex-cli"}};

class HookDeliveryTestTest : public ::testing::Test {
 protected:
  std::filesystem::path program() const { return paths.tovixHome() / "hooks" / "hook-sender"; }
  std::filesystem::path received() const { return home.path() / "received"; }

  // A hook program that keeps its arguments and input, then runs `then`.
  void installProgram(const std::string& then) {
    testing::writeScript(program(), "echo \"$@\" > '" + home.path().string() + "/arguments'\ncat > '" +
                                        received().string() + ".part'\nmv '" + received().string() + ".part' '" +
                                        received().string() + "'\n" + then);
  }

  std::string file(const std::string& name) const {
    std::ifstream in(home.path() / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The session id of the ping the program received.
  std::string pingSession() const {
    const auto body = file("received");
    const auto start = body.find("doctor-test-", body.find("\"session_id\""));
    return body.substr(start, body.find('"', start) - start);
  }

  void startTest() {
    platform::spawn(loop, delivery.run(kCodexAgent),
                    [this](platform::Outcome<agents::HookCheck> outcome) { row = outcome.take(); });
  }

  // Runs the test up to its pause, lets `duringPause` record what the server
  // would, then to its end.
  agents::HookCheck finishTest(const std::function<void()>& duringPause = {}) {
    EXPECT_TRUE(server::testing::pumpUntil(loop, [&] { return row.has_value() || loop.activeTimers() > 0; }, 10));
    if (!row && duringPause) duringPause();
    EXPECT_TRUE(testing::driveUntil(loop, [&] { return row.has_value(); }));
    return row.value_or(agents::HookCheck{});
  }

  void record(const std::string& stage, const std::string& status, const std::string& session,
              const std::string& hook = "TovixDoctorPing") {
    ring.add({.receivedAt = loop.clock().now(), .stage = stage, .hookEventName = hook, .sessionId = session,
              .status = status});
  }

  platform::testing::TempFolder home;
  platform::Paths paths{home.path()};
  platform::ManualLoop loop;
  platform::ThreadPool background{2};
  platform::ProcessRunner processes;
  FakeDoctorServer server;
  HookDiagnostics ring;
  HookDeliveryTest delivery{{.main = loop,
                             .background = background,
                             .processes = processes,
                             .paths = paths,
                             .server = server,
                             .ring = ring,
                             .programTimeLimit = 2}};
  std::optional<agents::HookCheck> row;
};

TEST_F(HookDeliveryTestTest, NothingStartsWithoutAnInstalledProgramOrAListeningServer) {
  startTest();
  EXPECT_EQ(finishTest(),
            (agents::HookCheck{"hook_delivery_codex-cli", "Codex test message", Status::error,
                               "Tovix's agent link cannot run, so this was not tested. Repair fixes it.", true}));
  installProgram("exit 0");
  server.state = FakeDoctorServer::State::retryWaiting;
  row.reset();
  startTest();
  EXPECT_EQ(finishTest().message, "Tovix is not listening, so this was not tested. Repair fixes it.");
  EXPECT_FALSE(std::filesystem::exists(received()));
}

TEST_F(HookDeliveryTestTest, RunsTheProgramWithTheAgentsArgumentsAndAPing) {
  installProgram("exit 0");
  startTest();
  finishTest();
  EXPECT_EQ(file("arguments"), "--source codex-cli\n");
  const auto session = pingSession();
  ASSERT_EQ(session.size(), 12u + 36u);
  EXPECT_EQ(file("received"), R"({"hook_event_name":"TovixDoctorPing","message":"tovix-doctor-test-)" +
                                  session.substr(12) + R"(","session_id":")" + session + R"("})");
}

TEST_F(HookDeliveryTestTest, FailingProgramReportsItsCodeAndReadableReason) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"echo 'no port file' >&2\nexit 3", "The test stopped with an error (code 3): no port file"},
      {"printf '\\377\\376' >&2\nexit 4", "The test stopped with an error (code 4)"},
      {"kill -9 $$", "The test stopped with an error (code 137)"},
  };
  for (const auto& [script, message] : cases) {
    installProgram(script);
    row.reset();
    startTest();
    const auto result = finishTest();
    EXPECT_EQ(result.message, message);
    EXPECT_TRUE(result.canAutoFix);
  }
}

TEST_F(HookDeliveryTestTest, HangingProgramIsStoppedAfterTheTimeLimit) {
  installProgram("exec sleep 30");
  startTest();
  const auto result = finishTest();
  EXPECT_EQ(result.status, Status::error);
  EXPECT_EQ(result.message, "The test did not finish in time and was stopped");
}

TEST_F(HookDeliveryTestTest, ProgramWritingMuchOutputFinishesAndOnlyTheStartOfItsReasonIsShown) {
  installProgram("head -c 3000000 /dev/zero\nhead -c 3000000 /dev/zero | tr '\\0' x >&2\nexit 0");
  startTest();
  const auto message = finishTest().message;
  EXPECT_TRUE(message.starts_with("The test message did not reach Tovix (xxxx")) << message.substr(0, 80);
  EXPECT_LT(message.size(), 4200u);
}

TEST_F(HookDeliveryTestTest, TracesInTheRingDecideTheOutcome) {
  struct Case {
    std::vector<std::tuple<std::string, std::string, std::string>> entries;  // stage, status, hook
    Status status;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{{"local_server_decode", "decoded", "TovixDoctorPing"}, {"hook_router", "routed", "TovixDoctorPing"}},
       Status::ok,
       "A test message reached Tovix"},
      {{{"local_server_decode", "decoded", "TovixDoctorPing"}, {"hook_router", "no_connector", "TovixDoctorPing"}},
       Status::warning,
       "A test message reached Tovix, but nothing picked it up"},
      {{{"local_server_decode", "decoded", "TovixDoctorPing"}, {"hook_router", "routed", "Stop"}},
       Status::warning,
       "A test message reached Tovix, but nothing picked it up"},
      {{}, Status::error, "The test message did not reach Tovix (sent late)"},
  };
  installProgram("echo 'sent late' >&2\nexit 0");
  for (const auto& c : cases) {
    row.reset();
    startTest();
    const auto result = finishTest([&] {
      for (const auto& [stage, status, hook] : c.entries) record(stage, status, pingSession(), hook);
    });
    EXPECT_EQ(result.status, c.status) << c.message;
    EXPECT_EQ(result.message, c.message);
    EXPECT_FALSE(result.canAutoFix);
  }
}

TEST_F(HookDeliveryTestTest, TracesOfAnotherPingNeverCount) {
  installProgram("exit 0");
  startTest();
  const auto result = finishTest([&] { record("hook_router", "routed", "doctor-test-" + std::string(36, 'A')); });
  EXPECT_EQ(result.message, "The test message did not reach Tovix");
}

}  // namespace
}  // namespace tovix::doctor
