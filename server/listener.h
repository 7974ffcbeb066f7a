#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/held_connection.h"

namespace tovix::server {

enum class ListenerState { setup, waiting, ready, failed, cancelled };

// A listener on 127.0.0.1 at one port. States arrive on I/O threads.
class Listener {
 public:
  virtual ~Listener() = default;
  // Stops listening. No state is reported once this returns.
  virtual void cancel() = 0;
};

// A request as read from one accepted connection: the bytes that arrived
// (a whole request, or all the peer sent before it finished) and the
// connection to answer on. Called on I/O threads.
using RequestHandler = std::function<void(std::string bytes, std::shared_ptr<platform::HeldConnection>)>;
using ListenerStateHandler = std::function<void(ListenerState, const std::string& error)>;

class ListenerFactory {
 public:
  virtual ~ListenerFactory() = default;
  // Starts listening at `port`; binding problems arrive later as a `failed`
  // state. Throws std::system_error when the listener cannot be created.
  virtual std::shared_ptr<Listener> create(std::uint16_t port, ListenerStateHandler onState,
                                           RequestHandler onRequest) = 0;
};

}  // namespace tovix::server
