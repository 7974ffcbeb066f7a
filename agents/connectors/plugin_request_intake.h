#pragma once

#include <functional>
#include <memory>

#include "platform/held_connection.h"

namespace tovix::agents {

// Where a plug-in's posts reach its agent source: the local server's routes
// for that plug-in, seen from the source. `attach` installs the source's two
// handlers in place of any earlier ones; `detach` empties both. Main loop only.
template <class EventRequest, class InteractionRequest>
struct PluginRequestIntake {
  using EventHandler = std::function<void(const EventRequest&)>;
  // Takes the request and the connection its answer is owed on.
  using InteractionHandler = std::function<void(const InteractionRequest&, std::shared_ptr<platform::HeldConnection>)>;

  std::function<void(EventHandler, InteractionHandler)> attach;
  std::function<void()> detach;
};

}  // namespace tovix::agents
