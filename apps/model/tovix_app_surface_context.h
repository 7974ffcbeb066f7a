#pragma once

#include <functional>
#include <optional>
#include <string>

#include "agents/any_codable.h"

namespace tovix::apps {

// The surfaces of one app; the app surface control fills it with the app as source.
struct TovixAppSurfaceContext {
  using Props = agents::AnyCodable::Map;
  using Present = std::function<std::optional<std::string>(const std::string& surfaceId, const Props& props,
                                                           std::optional<double> ttlSeconds,
                                                           const std::optional<std::string>& dedupeKey)>;

  // Shows the single instance of a declared surface, or updates it; the
  // shown surface's id, absent when the presentation was refused.
  Present performShow;
  // Mounts one more instance; the new instance's id.
  Present performSpawn;
  // Replaces the props of a mounted surface or instance; absent when none matched.
  std::function<std::optional<std::string>(const std::string& id, const Props& props)> performUpdate;
  // The dismissed surface's id; absent when nothing was dismissed.
  std::function<std::optional<std::string>(const std::string& id)> performHide;
  // Dismisses every surface of the app.
  std::function<void()> performClear;
};

}  // namespace tovix::apps
