#pragma once

#include <cstdint>
#include <string>
#include <thread>

#include "platform/file_descriptor.h"

namespace tovix::platform::testing {

// Answers one HTTP request on 127.0.0.1 (a port the system picks) with a
// fixed response, on its own thread, and keeps the request's bytes.
class LoopbackHttpServer {
 public:
  explicit LoopbackHttpServer(std::string response);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // The request as received; waits until the exchange has ended.
  const std::string& request();

 private:
  void serve();

  FileDescriptor listener_;
  std::uint16_t port_ = 0;
  std::string response_;
  std::string request_;
  std::thread thread_;
};

}  // namespace tovix::platform::testing
