#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "account/desktop_credential_store.h"
#include "platform/clock.h"
#include "platform/defaults.h"
#include "platform/file_secret_store.h"
#include "platform/testing/temp_folder.h"
#include "server/server_port_setting.h"
#include "server/testing/loopback_client.h"

namespace tovix::app::testing {

using tovix::platform::testing::TempFolder;

// Runs the real program with a home of its own, so it never touches the
// user's settings or the real port range.
class TovixProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(home / ".config/tovix-desktop");
    std::ofstream(home / ".config/tovix-desktop/com.tovix.desktop.json")
        << R"({")" << tovix::server::kServerPortKey << R"(": )" << port << "}";
  }

  void start() {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const std::string homeVariable = "HOME=" + home.path().string();
    std::vector<std::string> environment = {homeVariable, "PATH=/usr/bin:/bin"};
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<char*> envp;
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(TOVIX_BINARY), nullptr};
    ASSERT_EQ(posix_spawn(&pid, TOVIX_BINARY, &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    out = pipeFds[0];
  }

  std::string readLine() {
    std::string line;
    char c;
    pollfd p{out, POLLIN, 0};
    while (poll(&p, 1, 10'000) == 1 && read(out, &c, 1) == 1 && c != '\n') line.push_back(c);
    return line;
  }

  // Reads lines until `expected`; other start-up lines may come first, in
  // any order. False when the output ends or stalls before it.
  bool waitForLine(const std::string& expected) {
    for (std::string line = readLine(); !line.empty(); line = readLine())
      if (line == expected) return true;
    return false;
  }

  // A test that failed before stopping the program still ends it.
  void TearDown() override {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(out);
  }

  int stop(int signal) {
    EXPECT_EQ(kill(pid, signal), 0);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    pid = -1;
    close(out);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    return WEXITSTATUS(status);
  }

  TempFolder home;
  std::vector<std::string> extraEnvironment;
  std::uint16_t port = tovix::server::testing::freeLoopbackPort();
  pid_t pid = -1;
  int out = -1;
};

// A home whose last run was signed in to an account that completed setup:
// the credential in the program's own secrets file, the account and its
// setup in the application's defaults.
inline void signIn(const std::filesystem::path& home, std::uint16_t port, const std::string& userId) {
  tovix::platform::FileSecretStore secrets(home / ".config/tovix-desktop/secrets.json",
                                           tovix::platform::SystemClock::shared());
  tovix::account::DesktopCredentialStore(tovix::platform::Defaults::kAppSuiteName, secrets)
      .writeActiveCredential("program-credential");
  std::ofstream(home / ".config/tovix-desktop/com.tovix.desktop.json")
      << R"({")" << tovix::server::kServerPortKey << R"(": )" << port << R"(, "auth_user_id": ")" << userId
      << R"(", "desktopSetupCompletedVersion.)" << userId << R"(": 4})";
}

// What a command prints, through the shell.
inline std::string outputOf(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  pclose(pipe);
  return output;
}

}  // namespace tovix::app::testing
