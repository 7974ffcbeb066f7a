#include "server/asio_connection.h"

#include <asio/dispatch.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>

#include "platform/http_response.h"

namespace tovix::server {

std::shared_ptr<AsioConnection> AsioConnection::create(asio::ip::tcp::socket socket, Options options) {
  return std::shared_ptr<AsioConnection>(new AsioConnection(std::move(socket), options));
}

AsioConnection::AsioConnection(asio::ip::tcp::socket socket, Options options)
    : socket_(std::move(socket)), deadline_(socket_.get_executor()), options_(options) {}

void AsioConnection::readRequest(RequestHandler onRequest) {
  auto self = shared_from_this();
  deadline_.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(options_.readTimeoutSeconds)));
  deadline_.async_wait([self](const asio::error_code& error) {
    if (!error) self->closeNow();  // the request did not arrive in time
  });
  asio::dispatch(socket_.get_executor(), [self, onRequest = std::move(onRequest)]() mutable {
    self->readMore(std::move(onRequest));
  });
}

void AsioConnection::readMore(RequestHandler onRequest) {
  auto self = shared_from_this();
  socket_.async_read_some(asio::buffer(chunk_), [self, onRequest = std::move(onRequest)](
                                                    const asio::error_code& error, std::size_t count) mutable {
    self->buffer_.append(self->chunk_.data(), count);
    if (!self->open_.load()) return;
    const auto state = framingState(self->buffer_, self->options_.limits);
    if (state == FramingState::tooLarge) {
      self->deadline_.cancel();
      self->sendFinal(platform::plainResponse("413 Payload Too Large", "Payload Too Large"));
      return;
    }
    if (state == FramingState::complete || error) {
      self->deadline_.cancel();
      onRequest(std::move(self->buffer_), self);
      return;
    }
    self->readMore(std::move(onRequest));
  });
}

bool AsioConnection::sendFinal(std::string bytes, std::function<void(bool)> onSent) {
  if (!open_.load() || answered_.exchange(true)) return false;
  auto self = shared_from_this();
  auto message = std::make_shared<std::string>(std::move(bytes));
  asio::dispatch(socket_.get_executor(), [self, message, onSent = std::move(onSent)]() mutable {
    asio::async_write(self->socket_, asio::buffer(*message),
                      [self, message, onSent = std::move(onSent)](const asio::error_code& error, std::size_t) {
                        if (onSent) onSent(!error);
                        self->closeNow();
                      });
  });
  return true;
}

void AsioConnection::close() {
  auto self = shared_from_this();
  asio::dispatch(socket_.get_executor(), [self] { self->closeNow(); });
}

void AsioConnection::watchForClose(platform::Executor& loop, std::function<void()> onClosed) {
  {
    std::lock_guard lock(closeMutex_);
    closeLoop_ = &loop;
    onClosed_ = std::move(onClosed);
  }
  if (!open_.load()) {
    closeNow();
    return;
  }
  auto self = shared_from_this();
  asio::dispatch(socket_.get_executor(), [self] { self->watchNextByte(); });
}

void AsioConnection::watchNextByte() {
  auto self = shared_from_this();
  socket_.async_read_some(asio::buffer(chunk_.data(), 1), [self](const asio::error_code& error, std::size_t) {
    if (error) {
      self->closeNow();
      return;
    }
    self->watchNextByte();
  });
}

void AsioConnection::closeNow() {
  if (open_.exchange(false)) {
    asio::error_code ignored;
    deadline_.cancel();
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
  }
  std::function<void()> callback;
  platform::Executor* loop = nullptr;
  {
    std::lock_guard lock(closeMutex_);
    callback = std::exchange(onClosed_, nullptr);
    loop = closeLoop_;
  }
  if (callback) loop->post(std::move(callback));
}

}  // namespace tovix::server
