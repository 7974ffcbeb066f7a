#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tovix::server::testing {

// A blocking TCP client on 127.0.0.1 for tests: sends bytes, and reads until
// the server closes or a deadline passes.
class LoopbackClient {
 public:
  explicit LoopbackClient(std::uint16_t port);
  ~LoopbackClient();
  LoopbackClient(const LoopbackClient&) = delete;
  LoopbackClient& operator=(const LoopbackClient&) = delete;

  bool connected() const { return fd_ >= 0; }
  void send(const std::string& bytes);
  // Shuts the sending side, as a peer does when its request is all sent.
  void finishSending();
  // Everything the server sends until it closes; nothing if it has not closed
  // within `seconds`.
  std::optional<std::string> readToClose(double seconds);
  // Whether the server has closed the connection, waiting at most `seconds`.
  bool closedByServer(double seconds);
  void close();

 private:
  int fd_ = -1;
  std::string received_;
};

// The bytes of a JSON answer the server closes after.
inline std::string jsonAnswer(const std::string& status, const std::string& body) {
  return "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// A port on 127.0.0.1 that nothing listens on right now.
std::uint16_t freeLoopbackPort();

}  // namespace tovix::server::testing
