#include "hook-sender/loopback_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>

namespace tovix::hook_sender {

namespace {

// Waits until `events` may proceed on `fd` (or it has an error, which the
// next call reports). 0, ETIMEDOUT or the errno of poll.
int waitFor(int fd, short events, Deadline deadline) {
  for (;;) {
    int timeout = -1;
    if (deadline) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return ETIMEDOUT;
      timeout = static_cast<int>(std::min<long long>(left.count(), INT_MAX));
    }
    pollfd target{fd, events, 0};
    const int ready = ::poll(&target, 1, timeout);
    if (ready > 0) return 0;
    if (ready < 0 && errno != EINTR) return errno;
  }
}

}  // namespace

std::optional<LoopbackConnection> LoopbackConnection::connect(std::uint16_t port, Deadline deadline, int& error) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = errno;
    return std::nullopt;
  }
  LoopbackConnection connection(fd);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return connection;
  if (errno != EINPROGRESS && errno != EINTR) {
    error = errno;
    return std::nullopt;
  }
  if ((error = waitFor(fd, POLLOUT, deadline)) != 0) return std::nullopt;
  socklen_t size = sizeof error;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
  if (error != 0) return std::nullopt;
  return connection;
}

LoopbackConnection::LoopbackConnection(LoopbackConnection&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

LoopbackConnection::~LoopbackConnection() {
  if (fd_ >= 0) ::close(fd_);
}

int LoopbackConnection::sendAll(std::string_view data, Deadline deadline) {
  while (!data.empty()) {
    const ssize_t sent = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent >= 0) {
      data.remove_prefix(static_cast<std::size_t>(sent));
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (const int error = waitFor(fd_, POLLOUT, deadline)) return error;
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

int LoopbackConnection::receiveSome(std::string& buffer, Deadline deadline, bool& closed) {
  constexpr std::size_t kChunk = 16 * 1024;
  const std::size_t before = buffer.size();
  buffer.resize(before + kChunk);
  for (;;) {
    const ssize_t got = ::recv(fd_, buffer.data() + before, kChunk, 0);
    if (got >= 0) {
      buffer.resize(before + static_cast<std::size_t>(got));
      closed = got == 0;
      return 0;
    }
    const int error = errno == EAGAIN || errno == EWOULDBLOCK ? waitFor(fd_, POLLIN, deadline)
                      : errno == EINTR                        ? 0
                                                              : errno;
    if (error != 0) {
      buffer.resize(before);
      return error;
    }
  }
}

}  // namespace tovix::hook_sender
