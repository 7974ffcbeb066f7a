#include "platform/testing/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace tovix::platform::testing {

namespace {

// The length announced by Content-Length, 0 without one.
std::size_t contentLength(const std::string& head) {
  for (const char* name : {"\r\nContent-Length:", "\r\ncontent-length:"}) {
    if (const auto at = head.find(name); at != std::string::npos) return std::stoul(head.substr(at + 17));
  }
  return 0;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(std::string response)
    : listener_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)), response_(std::move(response)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (!listener_.valid() || ::bind(listener_.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_.get(), 1) != 0 ||
      ::getsockname(listener_.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("cannot listen on the loopback address");
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // Wakes an accept that never got a client.
  ::shutdown(listener_.get(), SHUT_RDWR);
  if (thread_.joinable()) thread_.join();
}

const std::string& LoopbackHttpServer::request() {
  if (thread_.joinable()) thread_.join();
  return request_;
}

void LoopbackHttpServer::serve() {
  FileDescriptor client(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
  if (!client.valid()) return;
  char buffer[4096];
  std::size_t headEnd = std::string::npos;
  while (headEnd == std::string::npos || request_.size() < headEnd + 4 + contentLength(request_.substr(0, headEnd))) {
    const auto got = ::read(client.get(), buffer, sizeof buffer);
    if (got <= 0) break;
    request_.append(buffer, static_cast<std::size_t>(got));
    headEnd = request_.find("\r\n\r\n");
  }
  for (std::size_t sent = 0; sent < response_.size();) {
    // A client that hangs up early must not end the test program with SIGPIPE.
    const auto wrote = ::send(client.get(), response_.data() + sent, response_.size() - sent, MSG_NOSIGNAL);
    if (wrote <= 0) break;
    sent += static_cast<std::size_t>(wrote);
  }
}

}  // namespace tovix::platform::testing
