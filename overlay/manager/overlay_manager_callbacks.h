#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "diagnostics/mascot_analytics_identity.h"
#include "mascot/store/mascot_runtime_version_identity.h"

namespace tovix::overlay {

// What the overlay tells, and asks, whoever drives it. Each may be left empty.
// Configurations are animation configurations as installed mascots carry them.
struct OverlayManagerCallbacks {
  // The mascot moved or changed size, or a launch committed.
  std::function<void()> onMascotPlacementChangedForTovixApps;
  // Who the mascot with this configuration is, for activation events.
  std::function<std::optional<diagnostics::MascotAnalyticsIdentity>(const nlohmann::json& config)>
      persistentMascotAnalyticsIdentity;
  // A persistent mascot's runtime went live; the identity is the one the
  // overlay was told to expect, if any.
  std::function<void(const nlohmann::json& config,
                     const std::optional<mascot::MascotRuntimeVersionIdentity>& runtimeIdentity)>
      onPersistentMascotRuntimeCommitted;
  // The attached runtime finished the held reactions of these requests.
  std::function<void(const std::set<std::string>& requestIds)> onMascotReactionsFinished;
  // The attached runtime knows of a newer release of the mascot.
  std::function<void()> onMascotReleaseAvailable;
};

}  // namespace tovix::overlay
