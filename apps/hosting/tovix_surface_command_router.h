#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "apps/surfaces/tovix_surface_command_registry.h"
#include "apps/surfaces/tovix_surface_command_route.h"

namespace tovix::apps {

// Chooses which surface receives the keyboard commands of the global tap, the
// best host surface or the app surface that owns Escape, tells the tap, and
// delivers each command there, recorded in the developer timeline. Main
// thread only.
class TovixSurfaceCommandRouter {
 public:
  // Told the active route after every change of the host or app route (also
  // when it stayed the same); the global hotkey manager takes it.
  using RouteSink = std::function<void(const std::optional<TovixSurfaceCommandRoute>&)>;
  // Asks the app surface with this storage key to exit as if Escape were
  // pressed; whether it did.
  using RequestSurfaceExit = std::function<bool(const std::string& surfaceID)>;

  TovixSurfaceCommandRouter(RouteSink routeSink, std::shared_ptr<const TovixSurfaceCommandRegistry> registry,
                            RequestSurfaceExit requestFrontmostSurfaceExit);

  // The registry's choice among the host surfaces; resolves the active route.
  void setHostRoute(std::optional<TovixSurfaceCommandRoute> route);
  // The app surface that owns Escape; resolves the active route.
  void setAppRoute(std::optional<TovixSurfaceCommandRoute> route);

  // The host route unless the app route ranks strictly ahead of it: higher
  // shortcut scope, attention mode, priority, later update, higher sequence,
  // then the smaller surface id.
  const std::optional<TovixSurfaceCommandRoute>& activeRoute() const { return activeRoute_; }

  // Delivers a command of the tap to the active route: to a host surface's
  // handler, or, for exit only, to the app surface. Whether it was handled.
  bool route(const TovixSurfaceCommand& command);
  // Delivers a command to the host surface whose panel holds key focus.
  bool route(const TovixSurfaceCommand& command, const std::string& focusedSurfaceID);

 private:
  void resolveRoute();
  bool dispatch(const TovixSurfaceCommand& command) const;

  RouteSink routeSink_;
  std::shared_ptr<const TovixSurfaceCommandRegistry> registry_;
  RequestSurfaceExit requestSurfaceExit_;
  std::optional<TovixSurfaceCommandRoute> hostRoute_;
  std::optional<TovixSurfaceCommandRoute> appRoute_;
  std::optional<TovixSurfaceCommandRoute> activeRoute_;
};

}  // namespace tovix::apps
