#include "server/asio_connection.h"

#include <asio/dispatch.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>

#include <algorithm>

#include "platform/http_response.h"

namespace tovix::server {

std::shared_ptr<AsioConnection> AsioConnection::create(asio::ip::tcp::socket socket, Options options) {
  return std::shared_ptr<AsioConnection>(new AsioConnection(std::move(socket), options));
}

AsioConnection::AsioConnection(asio::ip::tcp::socket socket, Options options)
    : socket_(std::move(socket)), deadline_(socket_.get_executor()), options_(options) {}

void AsioConnection::readRequest(RequestHandler onRequest) {
  auto self = shared_from_this();
  asio::dispatch(socket_.get_executor(), [self, onRequest = std::move(onRequest)]() mutable {
    self->deadline_.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(self->options_.readTimeoutSeconds)));
    self->deadline_.async_wait([self](const asio::error_code& error) {
      if (!error) self->closeNow();  // the request did not arrive in time
    });
    self->readMore(std::move(onRequest));
  });
}

void AsioConnection::readMore(RequestHandler onRequest) {
  // Bytes arrive straight in the buffer, which grows in steps of at least a
  // page as a large body comes in.
  constexpr std::size_t kReadStep = 4096;
  const std::size_t used = buffer_.size();
  buffer_.resize(std::max(buffer_.capacity(), used + kReadStep));
  auto self = shared_from_this();
  socket_.async_read_some(asio::buffer(buffer_.data() + used, buffer_.size() - used),
                          [self, used, onRequest = std::move(onRequest)](const asio::error_code& error,
                                                                         std::size_t count) mutable {
                            self->buffer_.resize(used + count);
                            if (!self->open_.load()) return;
                            self->onRead(error, std::move(onRequest));
                          });
}

void AsioConnection::onRead(const asio::error_code& error, RequestHandler onRequest) {
  const auto state = framingState(buffer_, options_.limits);
  if (state == FramingState::tooLarge) {
    deadline_.cancel();
    sendFinal(platform::plainResponse("413 Payload Too Large", "Payload Too Large"));
    return;
  }
  if (state == FramingState::complete || error) {
    deadline_.cancel();
    onRequest(std::move(buffer_), shared_from_this());
    return;
  }
  readMore(std::move(onRequest));
}

bool AsioConnection::sendFinal(std::string bytes, std::function<void(bool)> onSent) {
  if (!open_.load() || answered_.exchange(true)) return false;
  // Only this first call writes the reply; the write reads it on the I/O thread.
  reply_ = std::move(bytes);
  auto self = shared_from_this();
  asio::dispatch(socket_.get_executor(), [self, onSent = std::move(onSent)]() mutable {
    asio::async_write(self->socket_, asio::buffer(self->reply_),
                      [self, onSent = std::move(onSent)](const asio::error_code& error, std::size_t) {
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
  socket_.async_read_some(asio::buffer(discarded_), [self](const asio::error_code& error, std::size_t) {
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
