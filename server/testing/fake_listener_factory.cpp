#include "server/testing/fake_listener_factory.h"

#include <system_error>
#include <utility>

namespace tovix::server::testing {

std::shared_ptr<Listener> FakeListenerFactory::create(std::uint16_t port, ListenerStateHandler onState,
                                                      RequestHandler onRequest) {
  if (auto error = std::exchange(creationError, std::nullopt)) throw std::system_error(std::make_error_code(*error));
  auto listener = std::make_shared<FakeListener>();
  listener->port = port;
  listener->onState = std::move(onState);
  listener->onRequest = std::move(onRequest);
  made.push_back(listener);
  return listener;
}

void FakeListenerFactory::settle() {
  for (auto& listener : made) {
    if (std::exchange(listener->settled, true)) continue;
    if (takenPorts.count(listener->port))
      listener->onState(ListenerState::failed, "Address already in use");
    else
      listener->onState(ListenerState::ready, "");
  }
}

std::vector<std::uint16_t> FakeListenerFactory::triedPorts() const {
  std::vector<std::uint16_t> ports;
  for (const auto& listener : made) ports.push_back(listener->port);
  return ports;
}

}  // namespace tovix::server::testing
