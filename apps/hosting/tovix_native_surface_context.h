#pragma once

#include <functional>
#include <optional>
#include <string>

#include "agents/any_codable.h"

namespace tovix::apps {

// What the surface host gives the builder of a native surface: who the
// surface belongs to, how to close it, and how to send one of its actions
// (the host passes on only the actions the surface declares).
struct TovixNativeSurfaceContext {
  std::string appId;
  std::string surfaceId;
  // Present for a spawned instance.
  std::optional<std::string> instanceId;
  std::function<void()> close;
  std::function<void(const std::string& action, std::optional<agents::AnyCodable> payload)> sendAction;
};

}  // namespace tovix::apps
