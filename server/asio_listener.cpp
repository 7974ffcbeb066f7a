#include "server/asio_listener.h"

#include <asio/dispatch.hpp>

#include <mutex>
#include <utility>

namespace tovix::server {

namespace {

class AsioListener final : public Listener, public std::enable_shared_from_this<AsioListener> {
 public:
  AsioListener(IoThreads& io, AsioConnection::Options options, ListenerStateHandler onState, RequestHandler onRequest)
      : acceptor_(io.next()),
        options_(options),
        onState_(std::move(onState)),
        onRequest_(std::move(onRequest)) {}

  // Opening the socket is the part that can fail at once; binding happens on
  // the I/O threads and reports its outcome as a state.
  void start(const asio::ip::tcp::endpoint& endpoint) {
    acceptor_.open(endpoint.protocol());  // throws std::system_error
    acceptor_.set_option(asio::socket_base::reuse_address(true));
    auto self = shared_from_this();
    asio::dispatch(acceptor_.get_executor(), [self, endpoint] { self->bind(endpoint); });
  }

  void cancel() override {
    {
      std::lock_guard lock(stateMutex_);
      if (std::exchange(cancelled_, true)) return;
    }
    auto self = shared_from_this();
    asio::dispatch(acceptor_.get_executor(), [self] {
      asio::error_code ignored;
      self->acceptor_.close(ignored);
    });
  }

 private:
  // States stop the moment the owner cancels: the owner may be gone by then.
  void report(ListenerState state, const std::string& error = "") {
    std::lock_guard lock(stateMutex_);
    if (!cancelled_) onState_(state, error);
  }

  bool isCancelled() {
    std::lock_guard lock(stateMutex_);
    return cancelled_;
  }

  void bind(const asio::ip::tcp::endpoint& endpoint) {
    if (isCancelled()) return;
    report(ListenerState::setup);
    asio::error_code error;
    acceptor_.bind(endpoint, error);
    if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
      report(ListenerState::failed, error.message());
      return;
    }
    report(ListenerState::ready);
    accept();
  }

  void accept() {
    auto self = shared_from_this();
    // A connection stays on the acceptor's thread: handing it to another
    // context would cost every connection a wake-up of that thread and a
    // lock that both threads take.
    acceptor_.async_accept([self](const asio::error_code& error, asio::ip::tcp::socket socket) {
      if (self->isCancelled()) return;
      if (!error) AsioConnection::create(std::move(socket), self->options_)->readRequest(self->onRequest_);
      if (error == asio::error::operation_aborted) return;
      self->accept();
    });
  }

  asio::ip::tcp::acceptor acceptor_;
  AsioConnection::Options options_;
  ListenerStateHandler onState_;
  RequestHandler onRequest_;
  std::mutex stateMutex_;
  bool cancelled_ = false;
};

}  // namespace

AsioListenerFactory::AsioListenerFactory(IoThreads& io, AsioConnection::Options options, std::string address)
    : io_(io), options_(options), address_(asio::ip::make_address_v4(address)) {}

std::shared_ptr<Listener> AsioListenerFactory::create(std::uint16_t port, ListenerStateHandler onState,
                                                      RequestHandler onRequest) {
  auto listener = std::make_shared<AsioListener>(io_, options_, std::move(onState), std::move(onRequest));
  listener->start(asio::ip::tcp::endpoint(address_, port));
  return listener;
}

}  // namespace tovix::server
