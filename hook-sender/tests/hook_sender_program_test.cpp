// Runs the real program against a loopback listener of the test, with HOME in
// a temporary folder.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "hook-sender/tests/case_label.h"
#include "hook-sender/tests/decision_bodies.h"
#include "hook-sender/tests/test_hook_server.h"
#include "platform/testing/temp_folder.h"

extern char** environ;

namespace tovix::hook_sender {
namespace {

using namespace std::chrono_literals;
using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using testing::ClosedPort;
using testing::TestHookServer;

constexpr std::string_view kToken = "tok-3f9a1c7e5b2d";
using testing::kAllowBody;
using testing::kDenyBody;
constexpr std::string_view kPermission = R"({"session_id":"s1","hook_event_name":"PermissionRequest"})";

struct Finished {
  int exitCode = -1;  // -1 when ended by a signal or not ended in time
  std::string out;
  std::string err;
};

// One run of the program with its standard streams on pipes.
class ProgramRun {
 public:
  ProgramRun(const std::filesystem::path& home, std::vector<std::string> arguments, std::string_view input) {
    int in[2], out[2], err[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
      throw std::runtime_error("pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);

    std::vector<std::string> environment{"HOME=" + home.string()};
    for (char** variable = environ; *variable; ++variable) {
      if (std::strncmp(*variable, "HOME=", 5) != 0) environment.emplace_back(*variable);
    }
    arguments.insert(arguments.begin(), HOOK_SENDER_BINARY);
    if (::posix_spawn(&pid_, HOOK_SENDER_BINARY, &actions, nullptr, pointers(arguments).data(),
                      pointers(environment).data()) != 0) {
      throw std::runtime_error("cannot start " HOOK_SENDER_BINARY);
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    out_ = out[0];
    err_ = err[0];
    // The program reads all of its input before it writes anything.
    for (std::size_t written = 0; written < input.size();) {
      const ssize_t n = ::write(in[1], input.data() + written, input.size() - written);
      if (n <= 0) break;
      written += static_cast<std::size_t>(n);
    }
    ::close(in[1]);
  }

  ~ProgramRun() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(out_);
    ::close(err_);
  }

  // Collects the output until both streams end, then the exit status.
  Finished finish(std::chrono::milliseconds timeout = 10s) {
    Finished finished;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    pollfd streams[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    std::string* texts[2] = {&finished.out, &finished.err};
    int open = 2;
    while (open > 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left <= 0ms || ::poll(streams, 2, static_cast<int>(left.count())) <= 0) return finished;
      for (int i = 0; i < 2; ++i) {
        if (streams[i].revents == 0) continue;
        char chunk[4096];
        const ssize_t got = ::read(streams[i].fd, chunk, sizeof chunk);
        if (got > 0) {
          texts[i]->append(chunk, static_cast<std::size_t>(got));
        } else {
          streams[i].fd = -1;
          --open;
        }
      }
    }
    int status = 0;
    if (::waitpid(pid_, &status, 0) == pid_) {
      pid_ = -1;
      if (WIFEXITED(status)) finished.exitCode = WEXITSTATUS(status);
    }
    return finished;
  }

 private:
  static std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (auto& text : texts) list.push_back(text.data());
    list.push_back(nullptr);
    return list;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
};

class HookSenderProgram : public ::testing::Test {
 protected:
  std::filesystem::path runtime() const { return home / ".tovix-desktop"; }
  std::string log() const { return platform::testing::fileText(runtime() / "hook-sender.log"); }

  platform::testing::TempFolder home;
  TestHookServer server;
};

TEST_F(HookSenderProgram, PostsTheHookWithItsSourceAndTokenAndSaysNothingOnSuccess) {
  server.publish(runtime(), kToken);
  const std::string body = R"({"session_id":"s1","hook_event_name":"Stop","cwd":"/w"})";
  ProgramRun run(home.path(), {"--source", "codex-cli"}, body);

  auto connection = server.accept();
  ASSERT_TRUE(connection);
  const auto request = connection->readRequest();
  ASSERT_TRUE(request);
  EXPECT_THAT(request->head, StartsWith("POST /hook HTTP/1.1\r\n"));
  const std::string sent = R"({"source":"codex-cli","session_id":"s1","hook_event_name":"Stop","cwd":"/w"})";
  EXPECT_EQ(request->body, sent);
  EXPECT_EQ(request->header("Content-Length"), std::to_string(sent.size()));
  EXPECT_EQ(request->header("Authorization"), "Bearer " + std::string(kToken));
  EXPECT_EQ(request->header("Host"), "127.0.0.1:" + std::to_string(server.port()));
  connection->send("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\nConnection: close\r\n\r\nOK");
  connection->close();

  const auto finished = run.finish();
  EXPECT_EQ(finished.exitCode, 0);
  EXPECT_EQ(finished.out, "") << "the acknowledgement is not for the agent";
  EXPECT_EQ(finished.err, "");
  EXPECT_THAT(log(), AllOf(HasSubstr(" source=codex-cli hook=Stop status=200 exit=0 "), EndsWith("\n"),
                           Not(HasSubstr(kToken)), Not(HasSubstr("s1"))));
}

TEST_F(HookSenderProgram, HelpPrintsTheUsageAndNeitherPostsNorLogs) {
  server.publish(runtime(), kToken);
  ProgramRun run(home.path(), {"--help"}, R"({"hook_event_name":"Stop"})");
  const auto finished = run.finish();
  EXPECT_EQ(finished.exitCode, 0);
  EXPECT_THAT(finished.out, AllOf(StartsWith("usage: hook-sender [--source <agent id>]\n"), HasSubstr("claude-code")));
  EXPECT_EQ(finished.err, "");
  EXPECT_FALSE(server.accept(0ms)) << "posted the input";
  EXPECT_FALSE(std::filesystem::exists(runtime() / "hook-sender.log"));
}

TEST_F(HookSenderProgram, RefusesInputAboveEightMebibytes) {
  server.publish(runtime(), kToken);
  ProgramRun run(home.path(), {"--source", "codex-cli"}, std::string((8 << 20) + 1, ' '));
  const auto finished = run.finish();
  EXPECT_EQ(finished.exitCode, 1);
  EXPECT_EQ(finished.out, "");
  EXPECT_EQ(finished.err, "hook-sender: the hook JSON on standard input is larger than 8 MiB\n");
}

struct HeldCase {
  const char* name;
  std::string reply;
  int exitCode;
  std::string_view out;
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << testing::caseLabel(c.name); }

class HeldPermission : public HookSenderProgram, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldPermission, WaitsForTheUserThenHandsTheReplyToTheAgent) {
  server.publish(runtime(), kToken);
  ProgramRun run(home.path(), {"--source", "claude-code"}, kPermission);
  auto connection = server.accept();
  ASSERT_TRUE(connection);
  ASSERT_TRUE(connection->readRequest());
  EXPECT_FALSE(connection->peerClosedWithin(100ms)) << "a half-close gives the request up";
  connection->send(GetParam().reply);
  connection->close();

  const auto finished = run.finish();
  EXPECT_EQ(finished.exitCode, GetParam().exitCode);
  EXPECT_EQ(finished.out, GetParam().out);
  EXPECT_EQ(finished.err, "");
  EXPECT_THAT(log(), HasSubstr(" hook=PermissionRequest "));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HeldPermission,
    ::testing::Values(HeldCase{"Allow",
                               "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 92\r\n"
                               "Connection: close\r\nX-Exit-Code: 0\r\n\r\n" + std::string(kAllowBody),
                               0, kAllowBody},
                      HeldCase{"Deny",
                               "HTTP/1.1 403 Forbidden\r\nContent-Type: application/json\r\nContent-Length: 91\r\n"
                               "Connection: close\r\nX-Exit-Code: 2\r\n\r\n" + std::string(kDenyBody),
                               2, kDenyBody},
                      HeldCase{"DenyOnACleanExit",
                               "HTTP/1.1 403 Forbidden\r\nContent-Type: application/json\r\nContent-Length: 91\r\n"
                               "Connection: close\r\nX-Exit-Code: 0\r\n\r\n" + std::string(kDenyBody),
                               0, kDenyBody},
                      HeldCase{"AgentsOwnPrompt", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
                               0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
  const char* name;
  std::string reply;
  std::string reason;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << testing::caseLabel(c.name); }

class Refused : public HookSenderProgram, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refused, WritesNothingForTheAgentAndFailsWithoutDenying) {
  server.publish(runtime(), kToken);
  ProgramRun run(home.path(), {"--source", "claude-code"}, kPermission);
  auto connection = server.accept();
  ASSERT_TRUE(connection);
  ASSERT_TRUE(connection->readRequest());
  connection->send(GetParam().reply);
  connection->close();

  const auto finished = run.finish();
  EXPECT_EQ(finished.exitCode, 1);
  EXPECT_EQ(finished.out, "");
  EXPECT_THAT(finished.err, AllOf(StartsWith("hook-sender: "), HasSubstr(GetParam().reason), EndsWith("\n")));
  EXPECT_EQ(std::count(finished.err.begin(), finished.err.end(), '\n'), 1);
  EXPECT_THAT(log(), AllOf(HasSubstr(" exit=1 "), HasSubstr(GetParam().reason), Not(HasSubstr(kToken))));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, Refused,
    ::testing::Values(
        RefusalCase{"WrongToken", "HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\n\r\n",
                    "the server refused the hook token (HTTP 401)"},
        RefusalCase{"NotFound", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", "the server answered HTTP 404"},
        RefusalCase{"ForbiddenWithoutExitCode", "HTTP/1.1 403 Forbidden\r\nContent-Length: 9\r\n\r\nForbidden",
                    "the server answered HTTP 403"},
        RefusalCase{"Garbage", "SSH-2.0-OpenSSH\r\n\r\n", "the reply is not HTTP/1.x"},
        RefusalCase{"HungUp", "", "closed without a reply"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NoServerCase {
  const char* name;
  std::vector<std::string> arguments;
  std::function<void(const std::filesystem::path& runtime, std::uint16_t closedPort)> prepare;
  std::string reason;
};

void PrintTo(const NoServerCase& c, std::ostream* os) { *os << testing::caseLabel(c.name); }

class NoServer : public HookSenderProgram, public ::testing::WithParamInterface<NoServerCase> {};

TEST_P(NoServer, FailsFastWithAReason) {
  ClosedPort closed;
  GetParam().prepare(runtime(), closed.port());
  ProgramRun run(home.path(), GetParam().arguments, R"({"hook_event_name":"PermissionRequest"})");
  const auto finished = run.finish();
  EXPECT_EQ(finished.exitCode, 1);
  EXPECT_EQ(finished.out, "");
  EXPECT_THAT(finished.err, AllOf(StartsWith("hook-sender: "), HasSubstr(GetParam().reason), EndsWith("\n")));
  EXPECT_EQ(std::count(finished.err.begin(), finished.err.end(), '\n'), 1);
  EXPECT_THAT(finished.err, Not(HasSubstr(kToken)));
  EXPECT_THAT(log(), HasSubstr(GetParam().reason));
}

void writeFile(const std::filesystem::path& path, std::string_view text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoServer,
    ::testing::Values(
        NoServerCase{"NoPortFile", {"--source", "codex-cli"}, [](auto&, auto) {}, "port: No such file or directory"},
        NoServerCase{"BadPortFile", {"--source", "codex-cli"},
                     [](auto& runtime, auto) { writeFile(runtime / "port", "45832 45833"); }, "holds no port number"},
        NoServerCase{"NothingListening", {"--source", "codex-cli"},
                     [](auto& runtime, auto port) {
                       writeFile(runtime / "port", std::to_string(port) + "\n");
                       writeFile(runtime / "hook-token", kToken);
                     },
                     "Connection refused"},
        NoServerCase{"NoToken", {"--source", "codex-cli"},
                     [](auto& runtime, auto port) { writeFile(runtime / "port", std::to_string(port)); },
                     "hook-token: No such file or directory"},
        NoServerCase{"UnknownSource", {"--source", "opencode"}, [](auto&, auto) {}, "unknown agent id \"opencode\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovix::hook_sender
