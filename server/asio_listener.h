#pragma once

#include <asio/ip/tcp.hpp>

#include <string>

#include "server/asio_connection.h"
#include "server/io_threads.h"
#include "server/listener.h"

namespace tovix::server {

// Listeners on an IPv4 address (127.0.0.1 for the application) served by the
// I/O threads. The address may be reused (SO_REUSEADDR) but never shared with
// another socket (no SO_REUSEPORT).
class AsioListenerFactory final : public ListenerFactory {
 public:
  AsioListenerFactory(IoThreads& io, AsioConnection::Options options, std::string address = "127.0.0.1");

  std::shared_ptr<Listener> create(std::uint16_t port, ListenerStateHandler onState, RequestHandler onRequest) override;

 private:
  IoThreads& io_;
  AsioConnection::Options options_;
  asio::ip::address_v4 address_;
};

}  // namespace tovix::server
