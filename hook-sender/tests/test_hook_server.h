#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovix::hook_sender::testing {

using namespace std::chrono_literals;

// The server's side of one accepted connection. Every wait is bounded.
class TestConnection {
 public:
  struct Request {
    std::string head;  // request line and header lines, without the blank line
    std::string body;
    // The value of the first header `name` (any letter case), or nothing.
    std::optional<std::string> header(std::string_view name) const;
  };

  explicit TestConnection(int fd) : fd_(fd) {}
  TestConnection(TestConnection&& other) noexcept;
  TestConnection& operator=(TestConnection&&) = delete;
  ~TestConnection();

  // Reads the head and then Content-Length bytes of body.
  std::optional<Request> readRequest(std::chrono::milliseconds timeout = 10s);
  // Reads up to and including the blank line after the headers.
  std::optional<std::string> readHead(std::chrono::milliseconds timeout = 10s);
  void send(std::string_view bytes);
  // Whether the peer closed its sending side (or all of the connection)
  // within `window`.
  bool peerClosedWithin(std::chrono::milliseconds window);
  void close();

 private:
  bool fill(std::chrono::steady_clock::time_point deadline);
  int fd_;
  std::string buffered_;
};

// A listener on 127.0.0.1 at a port the system picks, standing in for the
// application's server.
class TestHookServer {
 public:
  TestHookServer();
  ~TestHookServer();
  TestHookServer(const TestHookServer&) = delete;
  TestHookServer& operator=(const TestHookServer&) = delete;

  std::uint16_t port() const { return port_; }
  std::optional<TestConnection> accept(std::chrono::milliseconds timeout = 10s);
  // Writes "port" and "hook-token" into `runtimeFolder` as the application does.
  void publish(const std::filesystem::path& runtimeFolder, std::string_view token) const;

 private:
  int fd_ = -1;
  std::uint16_t port_ = 0;
};

// A port on 127.0.0.1 where nothing listens: the socket is bound, so no one
// else takes the port while the object lives, but it does not accept.
class ClosedPort {
 public:
  ClosedPort();
  ~ClosedPort();
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  std::uint16_t port() const { return port_; }

 private:
  int fd_ = -1;
  std::uint16_t port_ = 0;
};

}  // namespace tovix::hook_sender::testing
