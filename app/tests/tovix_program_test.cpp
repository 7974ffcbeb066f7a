#include <gtest/gtest.h>

#include <string>

#include "apps/builtin/testing/agent_apps.h"
#include "app/tests/tovix_program_fixture.h"
#include "platform/files.h"
#include "platform/json_parser.h"
#include "platform/process_runner.h"
#include "platform/testing/private_display.h"
#include "server/http_token.h"

namespace {

using tovix::app::testing::outputOf;
using tovix::app::testing::signIn;
using tovix::app::testing::TovixProgram;

TEST_F(TovixProgram, ServesHealthOnItsPortAndCleansUpOnSignal) {
  for (const int signal : {SIGINT, SIGTERM}) {
    start();
    EXPECT_EQ(readLine(), "[tovix-desktop] Tovix started");
    EXPECT_TRUE(waitForLine("[tovix-desktop] Server listening on port " + std::to_string(port)));
    tovix::server::testing::LoopbackClient client(port);
    client.send("GET /health HTTP/1.1\r\n\r\n");
    EXPECT_EQ(client.readToClose(5), "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    const auto tovixHome = home / ".tovix-desktop";
    EXPECT_TRUE(std::filesystem::exists(tovixHome / "port"));
    EXPECT_EQ(std::filesystem::status(tovixHome / "hook-token").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(stop(signal), 0);
    EXPECT_FALSE(std::filesystem::exists(tovixHome / "port")) << "its port files go with it";
  }
}

// Setup holds Claude Code back until an account completed it; Kimi Code
// runs on a fresh home once its program is installed.
struct AgentHome {
  const char* agent;
  // The agent's program, in the home.
  const char* program;
  const char* user;
  const char* source;
};

class TovixProgramHome : public TovixProgram, public ::testing::WithParamInterface<AgentHome> {};

INSTANTIATE_TEST_SUITE_P(Homes, TovixProgramHome,
                         ::testing::Values(AgentHome{"kimi-code", ".local/bin/kimi", nullptr, "kimiCode"},
                                           AgentHome{"claude-code", nullptr, "user-5", "claudeCode"}),
                         [](const auto& info) { return info.param.user ? "SignedInWithSetup" : "Fresh"; });

TEST_P(TovixProgramHome, FoldsAgentHooksIntoItsSessions) {
  const auto& each = GetParam();
  if (each.program) tovix::apps::testing::installProgram(home / each.program);
  if (each.user) signIn(home.path(), port, each.user);
  start();
  EXPECT_EQ(readLine(), "[tovix-desktop] Tovix started");
  EXPECT_TRUE(waitForLine("[tovix-desktop] Server listening on port " + std::to_string(port)));

  // A turn's end alone opens no session; its start does.
  for (const char* name : {"SessionStart", "Stop"}) {
    const auto hook = tovix::platform::ProcessRunner().run(
        {.arguments = {HOOK_SENDER_BINARY, "--source", each.agent},
         .environment = {{"HOME", home.path().string()}},
         .standardInput = std::string(R"({"hook_event_name":")") + name +
                          R"(","session_id":"p1","cwd":"/home/a/shop"})",
         .timeoutSeconds = 20});
    EXPECT_EQ(hook.exitCode, 0) << name << ": " << hook.standardError.bytes;
  }

  // Without a Secret Service the program keeps its secrets in its own file.
  tovix::platform::FileSecretStore secrets(home / ".config/tovix-desktop/secrets.json",
                                           tovix::platform::SystemClock::shared());
  const auto token = secrets.read(std::string(tovix::server::HTTPToken::kService),
                                  std::string(tovix::server::HTTPToken::kApiAccount));
  ASSERT_EQ(token.status, tovix::platform::SecretStatus::ok) << "the API token was stored";
  tovix::server::testing::LoopbackClient client(port);
  client.send("GET /v1/debug/sessions HTTP/1.1\r\nAuthorization: Bearer " + token.secret + "\r\n\r\n");
  const auto answer = client.readToClose(5).value_or("");
  const auto body = tovix::platform::parseJsonStrict(answer.substr(answer.find("\r\n\r\n") + 4));
  ASSERT_TRUE(body && (*body)["sessions"].size() == 1) << answer;
  EXPECT_EQ((*body)["sessions"][0]["sessionId"], "p1");
  EXPECT_EQ((*body)["sessions"][0]["source"], each.source);
  EXPECT_EQ((*body)["sessions"][0]["phase"], "idle");

  // An account's sessions are kept in its own folder, written at the latest
  // when the program stops.
  EXPECT_EQ(stop(SIGTERM), 0);
  auto folder = home / ".local/share/tovix-desktop";
  if (each.user) folder /= each.user;
  std::error_code error;
  const auto sessionsText = tovix::platform::readFile(folder / "sessions.json", 1 << 20, error);
  ASSERT_TRUE(sessionsText) << error.message();
  const auto sessionsFile = tovix::platform::parseJsonStrict(*sessionsText);
  ASSERT_TRUE(sessionsFile && sessionsFile->size() == 1);
  EXPECT_EQ((*sessionsFile)[0]["id"], "p1");
}

TEST_F(TovixProgram, ASecondLaunchHandsItsLinkToTheRunningProgramWhichRoutesIt) {
  start();
  EXPECT_EQ(readLine(), "[tovix-desktop] Tovix started");
  EXPECT_TRUE(waitForLine("[tovix-desktop] Server listening on port " + std::to_string(port)));

  const auto second = tovix::platform::ProcessRunner().run({.arguments = {TOVIX_BINARY, "tovix://billing"},
                                                            .environment = {{"HOME", home.path().string()},
                                                                            {"QT_QPA_PLATFORM", "offscreen"}},
                                                            .timeoutSeconds = 20});
  EXPECT_EQ(second.exitCode, 0) << second.standardOutput.bytes << second.standardError.bytes;
  EXPECT_EQ(second.standardOutput.bytes, "[tovix-desktop] Tovix is already running; its links were handed to it\n");
  EXPECT_TRUE(waitForLine("[tovix-desktop] AppDelegate.open received 1 URL(s): tovix://billing"));
  // The forwarded link reaches the router, which opens the Mascot page.
  EXPECT_TRUE(waitForLine("[tovix-desktop] handleTovixURL tovix://billing"));
  EXPECT_EQ(readLine(), "[tovix-desktop] billing link opens the Mascot page");
  EXPECT_EQ(stop(SIGTERM), 0);
}

TEST_F(TovixProgram, OpensItsDashboardWindowAtTheDefaultSizeOnADisplay) {
  if (access("/usr/bin/Xvfb", X_OK) != 0 || access("/usr/bin/xdotool", X_OK) != 0) {
    GTEST_SKIP() << "needs Xvfb and xdotool";
  }
  tovix::platform::testing::PrivateDisplay display;
  ASSERT_FALSE(display.name.empty()) << "Xvfb did not start";
  extraEnvironment = {"DISPLAY=" + display.name};
  start();
  EXPECT_EQ(readLine(), "[tovix-desktop] Tovix started");

  const std::string geometry = outputOf("DISPLAY=" + display.name +
                                        " timeout 10 xdotool search --sync --onlyvisible --name '^Tovix$'"
                                        " getwindowgeometry");
  EXPECT_NE(geometry.find("Geometry: 1200x760"), std::string::npos) << geometry;
  EXPECT_EQ(stop(SIGTERM), 0);
}

}  // namespace
