#include "hook-sender/tests/test_hook_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <utility>

namespace tovix::hook_sender::testing {

namespace {

int pollMs(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return static_cast<int>(std::max<long long>(left.count(), 0));
}

// A TCP socket bound to 127.0.0.1 at a port the system picks.
int boundSocket(std::uint16_t& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    throw std::runtime_error("cannot bind a loopback socket");
  }
  port = ntohs(address.sin_port);
  return fd;
}

char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowered(a[i]) != lowered(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> TestConnection::Request::header(std::string_view name) const {
  std::size_t lineStart = head.find("\r\n");
  while (lineStart != std::string::npos) {
    lineStart += 2;
    const std::size_t lineEnd = head.find("\r\n", lineStart);
    const std::string_view line = std::string_view(head).substr(lineStart, lineEnd - lineStart);
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos && equalsIgnoringCase(line.substr(0, colon), name)) {
      std::string_view value = line.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      return std::string(value);
    }
    lineStart = lineEnd;
  }
  return std::nullopt;
}

TestConnection::TestConnection(TestConnection&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), buffered_(std::move(other.buffered_)) {}

TestConnection::~TestConnection() { close(); }

void TestConnection::close() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

bool TestConnection::fill(std::chrono::steady_clock::time_point deadline) {
  pollfd readable{fd_, POLLIN, 0};
  if (::poll(&readable, 1, pollMs(deadline)) != 1) return false;
  char chunk[65536];
  const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
  if (got <= 0) return false;
  buffered_.append(chunk, static_cast<std::size_t>(got));
  return true;
}

std::optional<std::string> TestConnection::readHead(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::size_t end;
  while ((end = buffered_.find("\r\n\r\n")) == std::string::npos) {
    if (!fill(deadline)) return std::nullopt;
  }
  std::string head = buffered_.substr(0, end + 4);
  buffered_.erase(0, end + 4);
  return head;
}

std::optional<TestConnection::Request> TestConnection::readRequest(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  auto head = readHead(timeout);
  if (!head) return std::nullopt;
  Request request{head->substr(0, head->size() - 4), {}};
  const auto length = request.header("Content-Length");
  const std::size_t bodySize = length ? std::stoul(*length) : 0;
  while (buffered_.size() < bodySize) {
    if (!fill(deadline)) return std::nullopt;
  }
  request.body = buffered_.substr(0, bodySize);
  buffered_.erase(0, bodySize);
  return request;
}

void TestConnection::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) throw std::runtime_error("test server cannot send");
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
}

bool TestConnection::peerClosedWithin(std::chrono::milliseconds window) {
  pollfd watched{fd_, POLLRDHUP, 0};
  return ::poll(&watched, 1, static_cast<int>(window.count())) == 1 &&
         (watched.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

TestHookServer::TestHookServer() {
  fd_ = boundSocket(port_);
  if (::listen(fd_, 16) != 0) throw std::runtime_error("cannot listen on a loopback socket");
}

TestHookServer::~TestHookServer() { ::close(fd_); }

std::optional<TestConnection> TestHookServer::accept(std::chrono::milliseconds timeout) {
  pollfd pending{fd_, POLLIN, 0};
  if (::poll(&pending, 1, static_cast<int>(timeout.count())) != 1) return std::nullopt;
  const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return std::nullopt;
  return TestConnection(fd);
}

void TestHookServer::publish(const std::filesystem::path& runtimeFolder, std::string_view token) const {
  std::filesystem::create_directories(runtimeFolder);
  std::ofstream(runtimeFolder / "port") << port_;
  std::ofstream(runtimeFolder / "hook-token") << token << '\n';
}

ClosedPort::ClosedPort() { fd_ = boundSocket(port_); }

ClosedPort::~ClosedPort() { ::close(fd_); }

}  // namespace tovix::hook_sender::testing
