#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <system_error>
#include <set>
#include <string>
#include <vector>

#include "server/listener.h"

namespace tovix::server::testing {

// Listeners that bind nothing: ports in `takenPorts` report failed, the others
// ready, as soon as the test calls settle(). Each listener made is kept so
// the test can look at it or report states for it.
class FakeListenerFactory final : public ListenerFactory {
 public:
  struct FakeListener final : Listener {
    std::uint16_t port = 0;
    ListenerStateHandler onState;
    RequestHandler onRequest;
    bool cancelled = false;
    bool settled = false;
    void cancel() override { cancelled = true; }
  };

  std::shared_ptr<Listener> create(std::uint16_t port, ListenerStateHandler onState, RequestHandler onRequest) override;

  // Reports ready or failed for every listener made since the last call.
  void settle();

  std::set<std::uint16_t> takenPorts;
  // The next create() throws this error once when set.
  std::optional<std::errc> creationError;
  std::vector<std::shared_ptr<FakeListener>> made;
  std::vector<std::uint16_t> triedPorts() const;
};

}  // namespace tovix::server::testing
