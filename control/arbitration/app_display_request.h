#pragma once

#include <optional>
#include <string>

#include "apps/surface_layout/tovix_surface_lifecycle_identity.h"
#include "control/arbitration/app_display_countdown.h"
#include "platform/clock.h"

namespace tovix::control {

// What an app publishes to the app display HUD; an app has at most one in force.
struct AppDisplayRequest {
  std::string title;
  std::optional<std::string> subtitle;
  std::optional<std::string> value;
  // Fraction done; absent means no progress bar.
  std::optional<double> progress;
  std::optional<std::string> icon;
  // Rank against other apps' items; higher wins.
  double priority = 0;
  // The item no longer shows from this instant on; absent means never.
  std::optional<platform::Date> expiresAt;
  platform::Date updatedAt = 0;
  std::optional<AppDisplayCountdown> countdown;
  std::optional<apps::TovixSurfaceLifecycleIdentity> lifecycleIdentity;

  // A copy with the given identity (absent clears it) and with progress brought
  // into 0...1: below 0 or not a number gives 0, above 1 gives 1.
  AppDisplayRequest withLifecycleIdentity(std::optional<apps::TovixSurfaceLifecycleIdentity> identity) const;

  friend bool operator==(const AppDisplayRequest&, const AppDisplayRequest&) = default;
};

}  // namespace tovix::control
