#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "apps/model/app_control_context.h"
#include "apps/surface_layout/tovix_surface_lifecycle_identity.h"
#include "control/arbitration/control_app_display_surface.h"

namespace tovix::apps {

// Makes each app's status-item context over the display HUD. Main thread only.
class AppRuntimeDisplayControl {
 public:
  // The lifecycle identity of the surface projection being made, absent
  // outside one: the surface projection scope's binding.
  using CurrentLifecycleIdentity = std::function<std::optional<TovixSurfaceLifecycleIdentity>()>;

  AppRuntimeDisplayControl(std::shared_ptr<control::ControlAppDisplaySurface> surface,
                           CurrentLifecycleIdentity currentLifecycleIdentity)
      : surface_(std::move(surface)), currentLifecycleIdentity_(std::move(currentLifecycleIdentity)) {}

  // publish stamps the request with the current projection's identity
  // (clearing one the app set) and holds its progress within 0 to 1; clear
  // removes the app's item.
  DisplayContext context(const std::string& appId) const;

 private:
  std::shared_ptr<control::ControlAppDisplaySurface> surface_;
  CurrentLifecycleIdentity currentLifecycleIdentity_;
};

}  // namespace tovix::apps
