#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace {

struct Started {
  pid_t pid = -1;
  int out = -1;
};

Started startTovix() {
  int pipeFds[2];
  EXPECT_EQ(pipe(pipeFds), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  char* argv[] = {const_cast<char*>(TOVIX_BINARY), nullptr};
  Started started;
  EXPECT_EQ(posix_spawn(&started.pid, TOVIX_BINARY, &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  started.out = pipeFds[0];
  return started;
}

std::string readLine(int fd) {
  std::string line;
  char c;
  pollfd p{fd, POLLIN, 0};
  while (poll(&p, 1, 10'000) == 1 && read(fd, &c, 1) == 1 && c != '\n') line.push_back(c);
  return line;
}

class TovixProgram : public ::testing::TestWithParam<int> {};

TEST_P(TovixProgram, PrintsItsStartLineAndExitsCleanlyOnSignal) {
  auto tovix = startTovix();
  EXPECT_EQ(readLine(tovix.out), "[tovix-desktop] Tovix started");
  ASSERT_EQ(kill(tovix.pid, GetParam()), 0);
  int status = 0;
  ASSERT_EQ(waitpid(tovix.pid, &status, 0), tovix.pid);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  close(tovix.out);
}

INSTANTIATE_TEST_SUITE_P(Signals, TovixProgram, ::testing::Values(SIGINT, SIGTERM));

}  // namespace
