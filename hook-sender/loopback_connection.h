#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovix::hook_sender {

// The moment to give up waiting; none waits as long as it takes.
using Deadline = std::optional<std::chrono::steady_clock::time_point>;

// A TCP connection to 127.0.0.1, non-blocking underneath, with every wait
// bounded by a deadline. Operations report 0 or an errno value, ETIMEDOUT when
// the deadline passed. Writing to a closed connection raises no SIGPIPE.
class LoopbackConnection {
 public:
  static std::optional<LoopbackConnection> connect(std::uint16_t port, Deadline deadline, int& error);

  LoopbackConnection(LoopbackConnection&& other) noexcept;
  LoopbackConnection& operator=(LoopbackConnection&&) = delete;
  LoopbackConnection(const LoopbackConnection&) = delete;
  LoopbackConnection& operator=(const LoopbackConnection&) = delete;
  ~LoopbackConnection();

  int sendAll(std::string_view data, Deadline deadline);
  // Appends the bytes that arrive next to `buffer`; sets `closed` at the end
  // of the stream instead.
  int receiveSome(std::string& buffer, Deadline deadline, bool& closed);

 private:
  explicit LoopbackConnection(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace tovix::hook_sender
