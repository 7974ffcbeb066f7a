#pragma once

#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/held_connection.h"
#include "server/http_request.h"
#include "server/listener.h"

namespace tovix::server {

// One accepted TCP connection: reads one request, then holds the socket until
// its single reply. Every socket operation runs on the thread of the socket's
// context.
class AsioConnection final : public platform::HeldConnection, public std::enable_shared_from_this<AsioConnection> {
 public:
  struct Options {
    RequestLimits limits;
    double readTimeoutSeconds = 10.0;
  };

  static std::shared_ptr<AsioConnection> create(asio::ip::tcp::socket socket, Options options);

  // Reads until a whole request arrived or the peer finished sending, then
  // hands the bytes to `onRequest`. Too large a request is answered 413.
  void readRequest(RequestHandler onRequest);

  bool sendFinal(std::string bytes, std::function<void(bool written)> onSent = {}) override;
  void close() override;
  bool isOpen() const override { return open_.load(); }
  void watchForClose(platform::Executor& loop, std::function<void()> onClosed) override;

 private:
  AsioConnection(asio::ip::tcp::socket socket, Options options);

  void readMore(RequestHandler onRequest);
  void onRead(const asio::error_code& error, RequestHandler onRequest);
  void watchNextByte();
  void closeNow();

  asio::ip::tcp::socket socket_;
  asio::steady_timer deadline_;
  Options options_;
  std::string buffer_;
  std::string reply_;
  std::array<char, 512> discarded_;
  std::atomic<bool> open_{true};
  std::atomic<bool> answered_{false};
  std::mutex closeMutex_;
  platform::Executor* closeLoop_ = nullptr;
  std::function<void()> onClosed_;
};

}  // namespace tovix::server
