#include "platform/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

// glibc 2.36 declares pidfd_open without C linkage for C++.
extern "C" {
#include <sys/pidfd.h>
}

#include <cerrno>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace tovix::platform {

namespace {

std::error_code errorFrom(int code) { return {code, std::generic_category()}; }

bool hasNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

// The C interfaces end strings at a NUL, so a request holding one would run
// something other than what it says.
std::error_code validate(const ProcessRequest& request) {
  const auto invalid = std::make_error_code(std::errc::invalid_argument);
  if (request.arguments.empty() || request.arguments.front().empty()) return invalid;
  for (const auto& argument : request.arguments) {
    if (hasNul(argument)) return invalid;
  }
  for (const auto& [name, value] : request.environment) {
    if (name.empty() || name.find('=') != std::string::npos || hasNul(name) || hasNul(value)) return invalid;
  }
  if (request.workingFolder && hasNul(request.workingFolder->native())) return invalid;
  return {};
}

std::vector<std::string> childEnvironment(const std::map<std::string, std::string>& added) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    if (!added.contains(std::string(text.substr(0, text.find('='))))) entries.emplace_back(text);
  }
  for (const auto& [name, value] : added) entries.push_back(name + "=" + value);
  return entries;
}

// A null-terminated array of pointers into `strings`, as exec takes them.
std::vector<char*> cStrings(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (auto& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

struct Pipe {
  FileDescriptor read;
  FileDescriptor write;
};

std::error_code makePipe(Pipe& pipe) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return errorFrom(errno);
  pipe.read = FileDescriptor(fds[0]);
  pipe.write = FileDescriptor(fds[1]);
  return {};
}

std::error_code makeNonBlocking(const FileDescriptor& fd) {
  if (!fd.valid()) return {};
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags | O_NONBLOCK) != 0) return errorFrom(errno);
  return {};
}

class FileActions {
 public:
  FileActions() { ::posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { ::posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

class SpawnAttributes {
 public:
  SpawnAttributes() { ::posix_spawnattr_init(&attributes_); }
  ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  posix_spawnattr_t* get() { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

// The posix_spawn set-up calls return an error number; this keeps the first.
class FirstFailure {
 public:
  void operator()(int code) {
    if (code_ == 0) code_ = code;
  }
  std::error_code error() const { return code_ == 0 ? std::error_code() : errorFrom(code_); }

 private:
  int code_ = 0;
};

}  // namespace

std::optional<ChildProcess> ChildProcess::spawn(const ProcessRequest& request, std::error_code& error) {
  error = validate(request);
  if (error) return std::nullopt;

  Pipe input, output, errorOutput;
  if (request.standardInput) error = makePipe(input);
  if (!error) error = makePipe(output);
  if (!error) error = makePipe(errorOutput);
  if (error) return std::nullopt;

  // Every descriptor of ours is close-on-exec; closing from 3 up also keeps
  // out any that a library opened without the flag.
  FirstFailure failure;
  FileActions actions;
  if (input.read.valid()) {
    failure(::posix_spawn_file_actions_adddup2(actions.get(), input.read.get(), STDIN_FILENO));
  } else {
    failure(::posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0));
  }
  failure(::posix_spawn_file_actions_adddup2(actions.get(), output.write.get(), STDOUT_FILENO));
  failure(::posix_spawn_file_actions_adddup2(actions.get(), errorOutput.write.get(), STDERR_FILENO));
  failure(::posix_spawn_file_actions_addclosefrom_np(actions.get(), STDERR_FILENO + 1));
  if (request.workingFolder) {
    failure(::posix_spawn_file_actions_addchdir_np(actions.get(), request.workingFolder->c_str()));
  }

  // Threads of this program may block signals or ignore SIGPIPE; the child
  // starts clean, and in a group of its own so that a timeout reaches
  // everything it started.
  SpawnAttributes attributes;
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  failure(::posix_spawnattr_setflags(attributes.get(),
                                     POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF));
  failure(::posix_spawnattr_setpgroup(attributes.get(), 0));
  failure(::posix_spawnattr_setsigmask(attributes.get(), &none));
  failure(::posix_spawnattr_setsigdefault(attributes.get(), &all));
  if ((error = failure.error())) return std::nullopt;

  auto arguments = request.arguments;
  auto environment = childEnvironment(request.environment);
  const auto argv = cStrings(arguments);
  const auto envp = cStrings(environment);
  pid_t pid = -1;
  // posix_spawnp searches PATH only for a name without a slash, and never
  // falls back to a shell. glibc reports a failed exec or chdir here.
  if (const int code = ::posix_spawnp(&pid, argv[0], actions.get(), attributes.get(), argv.data(), envp.data())) {
    error = errorFrom(code);
    return std::nullopt;
  }

  ChildProcess child;
  child.pid_ = pid;
  child.input_ = std::move(input.write);
  child.output_ = std::move(output.read);
  child.errorOutput_ = std::move(errorOutput.read);
  child.pidfd_ = FileDescriptor(::pidfd_open(pid, 0));
  if (!child.pidfd_.valid()) error = errorFrom(errno);
  if (!error) error = makeNonBlocking(child.input_);
  if (!error) error = makeNonBlocking(child.output_);
  if (!error) error = makeNonBlocking(child.errorOutput_);
  if (error) return std::nullopt;  // `child` kills and reaps what it started
  return child;
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      pidfd_(std::move(other.pidfd_)),
      input_(std::move(other.input_)),
      output_(std::move(other.output_)),
      errorOutput_(std::move(other.errorOutput_)) {}

ChildProcess::~ChildProcess() {
  if (pid_ <= 0) return;
  signalGroup(SIGKILL);
  reap();
}

void ChildProcess::signalGroup(int signal) const {
  if (pid_ > 0) ::killpg(pid_, signal);
}

std::optional<int> ChildProcess::reap() {
  int status = 0;
  pid_t reaped;
  do {
    reaped = ::waitpid(pid_, &status, 0);
  } while (reaped < 0 && errno == EINTR);
  pid_ = -1;
  if (reaped < 0) return std::nullopt;
  return status;
}

}  // namespace tovix::platform
