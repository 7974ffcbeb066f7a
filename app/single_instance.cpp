#include "app/single_instance.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/timerfd.h>
#include <sys/un.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "app/tovix_url_scheme.h"
#include "platform/url_components.h"
#include "platform/files.h"
#include "platform/log.h"

namespace tovix::app {
namespace {

using platform::FileDescriptor;

constexpr std::string_view kExitReply = "exit 0\n";

std::error_code lastError() { return {errno, std::generic_category()}; }

bool isLink(std::string_view text) {
  if (text.size() > SingleInstance::kMaxLineBytes) return false;
  const auto url = platform::UrlComponents::parse(text);
  return url && isTovixUrlScheme(url->scheme());
}

std::optional<sockaddr_un> socketAddress(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const auto& text = path.native();
  if (text.size() >= sizeof(address.sun_path)) return std::nullopt;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return address;
}

std::optional<uid_t> peerUid(int fd) {
  ucred credentials{};
  socklen_t size = sizeof(credentials);
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof(credentials)) {
    return std::nullopt;
  }
  return credentials.uid;
}

bool sendAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const auto sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// Everything the other side sends until it closes its end; nothing when it
// sends more than `maxBytes`, fails, or takes longer than `timeoutSeconds`.
// The kernel's timer measures the time, so a peer that trickles bytes cannot
// stretch it.
std::optional<std::string> readUntilClosed(int fd, std::size_t maxBytes, double timeoutSeconds) {
  FileDescriptor timer(::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC));
  if (!timer.valid()) return std::nullopt;
  itimerspec due{};
  const double whole = std::floor(timeoutSeconds);
  due.it_value.tv_sec = static_cast<time_t>(whole);
  due.it_value.tv_nsec = std::max(1L, static_cast<long>((timeoutSeconds - whole) * 1e9));
  if (::timerfd_settime(timer.get(), 0, &due, nullptr) != 0) return std::nullopt;

  std::string received;
  char buffer[1024];
  for (;;) {
    pollfd watched[] = {{fd, POLLIN, 0}, {timer.get(), POLLIN, 0}};
    if (::poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (watched[1].revents != 0) return std::nullopt;
    const auto got = ::recv(fd, buffer, sizeof(buffer), MSG_DONTWAIT);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) return received;
    received.append(buffer, static_cast<std::size_t>(got));
    if (received.size() > maxBytes) return std::nullopt;
  }
}

std::error_code handOff(int connection, const std::vector<std::string>& links, uid_t uid, double timeoutSeconds) {
  if (!SingleInstance::isTrustedPeer(peerUid(connection), uid)) {
    return std::make_error_code(std::errc::permission_denied);
  }
  std::string message;
  for (const auto& link : links) {
    if (isLink(link)) message += link + "\n";
  }
  if (message.size() > SingleInstance::kMaxPeerBytes) return std::make_error_code(std::errc::message_size);
  if (!sendAll(connection, message) || ::shutdown(connection, SHUT_WR) != 0) return lastError();
  const auto reply = readUntilClosed(connection, kExitReply.size(), timeoutSeconds);
  if (reply != kExitReply) return std::make_error_code(std::errc::timed_out);
  return {};
}

std::optional<ino_t> inodeOf(const std::filesystem::path& path) {
  struct stat info{};
  if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
  return info.st_ino;
}

}  // namespace

std::filesystem::path SingleInstance::defaultFolder(const platform::Paths::EnvironmentLookup& environment,
                                                    const platform::Paths& paths) {
  if (const auto runtime = environment("XDG_RUNTIME_DIR"); runtime && std::filesystem::path(*runtime).is_absolute()) {
    return std::filesystem::path(*runtime) / platform::Paths::kProgramFolder;
  }
  return paths.tovixHome() / "run";
}

std::error_code SingleInstance::preparePrivateFolder(const std::filesystem::path& folder, uid_t uid) {
  std::error_code error;
  if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), error);
  if (error) return error;
  if (::mkdir(folder.c_str(), 0700) == 0) {
    if (::chmod(folder.c_str(), 0700) != 0) return lastError();  // the umask may have taken bits away
  } else if (errno != EEXIST) {
    return lastError();
  }
  struct stat info{};
  if (::lstat(folder.c_str(), &info) != 0) return lastError();
  if (!S_ISDIR(info.st_mode)) return std::make_error_code(std::errc::not_a_directory);
  if (info.st_uid != uid || (info.st_mode & 077) != 0) return std::make_error_code(std::errc::permission_denied);
  return {};
}

bool SingleInstance::isTrustedPeer(std::optional<uid_t> peerUid, uid_t ownUid) { return peerUid == ownUid; }

std::vector<std::string> SingleInstance::linksIn(std::string_view received) {
  std::vector<std::string> links;
  for (auto end = received.find('\n'); end != std::string_view::npos; end = received.find('\n')) {
    const auto line = received.substr(0, end);
    if (isLink(line)) links.emplace_back(line);
    received.remove_prefix(end + 1);
  }
  return links;
}

SingleInstance::Claim SingleInstance::claim(const Options& options, const std::vector<std::string>& links,
                                            platform::WorkQueue& loop, LinkHandler onLinks) {
  if (auto error = preparePrivateFolder(options.folder, options.uid)) return {.error = error};
  const auto socketPath = options.folder / kSocketName;
  const auto address = socketAddress(socketPath);
  if (!address) return {.error = std::make_error_code(std::errc::filename_too_long)};

  std::error_code error;
  auto lock = platform::FileLock::acquire(options.folder / kLockName, true, error);
  if (!lock) return {.error = error};

  FileDescriptor connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!connection.valid()) return {.error = lastError()};
  const auto* generic = reinterpret_cast<const sockaddr*>(&*address);
  if (::connect(connection.get(), generic, sizeof(*address)) == 0) {
    lock.reset();
    const auto handedOff = handOff(connection.get(), links, options.uid, options.readTimeoutSeconds);
    return {.role = Role::secondary, .error = handedOff};
  }
  if (errno != ECONNREFUSED && errno != ENOENT) return {.error = lastError()};
  if (errno == ECONNREFUSED) platform::logLine("instance", "replacing a socket nobody listens on");

  // `connection` is unconnected after the failure and becomes the listener.
  if (::unlink(socketPath.c_str()) != 0 && errno != ENOENT) return {.error = lastError()};
  if (::bind(connection.get(), generic, sizeof(*address)) != 0 || ::listen(connection.get(), 8) != 0) {
    return {.error = lastError()};
  }
  return {.instance = std::unique_ptr<SingleInstance>(
              new SingleInstance(options, std::move(connection), loop, std::move(onLinks)))};
}

SingleInstance::SingleInstance(Options options, FileDescriptor listener, platform::WorkQueue& loop, LinkHandler onLinks)
    : options_(std::move(options)),
      listener_(std::move(listener)),
      stop_(::eventfd(0, EFD_CLOEXEC)),
      socketInode_(inodeOf(options_.folder / kSocketName).value_or(0)),
      loop_(loop),
      onLinks_(std::move(onLinks)),
      thread_([this] { serve(); }) {}

SingleInstance::~SingleInstance() {
  const std::uint64_t one = 1;
  if (::write(stop_.get(), &one, sizeof(one)) != sizeof(one)) platform::logLine("instance", "could not stop listening");
  thread_.join();
  std::error_code error;
  const auto lock = platform::FileLock::acquire(options_.folder / kLockName, true, error);
  const auto socketPath = options_.folder / kSocketName;
  if (lock && inodeOf(socketPath) == socketInode_) ::unlink(socketPath.c_str());
}

void SingleInstance::serve() {
  for (;;) {
    pollfd watched[] = {{listener_.get(), POLLIN, 0}, {stop_.get(), POLLIN, 0}};
    if (::poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      platform::logLine("instance", std::string("stopped listening: ") + std::strerror(errno));
      return;
    }
    if (watched[1].revents != 0) return;
    FileDescriptor connection(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (connection.valid()) answer(connection.get());
  }
}

void SingleInstance::answer(int connection) {
  if (!isTrustedPeer(peerUid(connection), options_.uid)) {
    platform::logLine("instance", "refused a process of another user");
    return;
  }
  const auto received = readUntilClosed(connection, kMaxPeerBytes, options_.readTimeoutSeconds);
  if (!received) {
    platform::logLine("instance", "dropped a peer that sent too much or too slowly");
    return;
  }
  loop_.post([onLinks = onLinks_, links = linksIn(*received)] { onLinks(links); });
  sendAll(connection, kExitReply);
}

}  // namespace tovix::app
